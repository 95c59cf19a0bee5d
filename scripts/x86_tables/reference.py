# Writes the text of data/X86OPS.HLP, the reference of the x86-64
# instructions beside the design's opcode topics of ZARN.HLP: a topic for
# every mnemonic nasm accepts that ZARN.HLP does not describe, with its
# feature label, operand forms as nasm writes them grouped by the feature
# each form needs, flags, and where the family rules of descriptions.txt
# know them, a one-line description, the operation and an example that
# nasm assembles.
import os, re, subprocess, tempfile

import instruction_tables as tables

# nasm's operand classes as its documentation writes them.
OPERAND_NAMES = {
    'void': '', 'mem': 'm', 'imm': 'imm', 'unity': '1', 'sbyteword': 'imm8', 'sbytedword': 'imm8',
    'sbyteword16': 'imm8', 'sbytedword32': 'imm8', 'sbytedword64': 'imm8', 'udword': 'imm32', 'sdword': 'imm32',
    'mem_offs': 'moffs', 'fpureg': 'st(i)', 'fpu0': 'ST0', 'mmxreg': 'mm', 'mmxrm': 'mm/m64', 'mmxrm64': 'mm/m64',
    'xmmreg': 'xmm', 'xmmrm': 'xmm/m128', 'ymmreg': 'ymm', 'zmmreg': 'zmm', 'xmm0': 'XMM0', 'kreg': 'k',
    'kreg8': 'k', 'kreg16': 'k', 'kreg32': 'k', 'kreg64': 'k', 'bndreg': 'bnd', 'tmmreg': 'tmm', 'sreg': 'sreg',
    'reg_sreg': 'sreg', 'reg_creg': 'CRn', 'reg_dreg': 'DRn', 'reg_treg': 'TRn', 'creg': 'CRn', 'dreg': 'DRn',
    'reg32na': 'r32', 'rs2': 'xmm+1', 'rs4': 'xmm+3', 'reg_al': 'AL', 'reg_ax': 'AX', 'reg_eax': 'EAX',
    'reg_rax': 'RAX', 'reg_cl': 'CL', 'reg_cx': 'CX', 'reg_ecx': 'ECX', 'reg_rcx': 'RCX', 'reg_dx': 'DX',
    'reg_edx': 'EDX', 'reg_cs': 'CS', 'reg_ds': 'DS', 'reg_es': 'ES', 'reg_fs': 'FS', 'reg_gs': 'GS',
    'reg_ss': 'SS',
}
DECORATIONS = {'mask': '{k}', 'z': '{z}', 'sae': ', {sae}', 'er': ', {er}', 'near': ' near', 'far': ' far',
               'short': ' short', 'to': ' to', 'b16': '/m16bcst', 'b32': '/m32bcst', 'b64': '/m64bcst'}


def operand_name(base):
    if base in OPERAND_NAMES:
        return OPERAND_NAMES[base]
    m = re.fullmatch(r'(reg|rm|mem|imm|krm|xmmrm|ymmrm|zmmrm|xmem|ymem|zmem)(\d+)', base)
    if m:
        kind, n = m.groups()
        return {'reg': f'r{n}', 'rm': f'r/m{n}', 'mem': f'm{n}', 'imm': f'imm{n}', 'krm': f'k/m{n}',
                'xmmrm': f'xmm/m{n}', 'ymmrm': f'ymm/m{n}', 'zmmrm': f'zmm/m{n}', 'xmem': f'vm{n}x',
                'ymem': f'vm{n}y', 'zmem': f'vm{n}z'}[kind]
    return base


def render_operand(op):
    op = op.rstrip('*')
    if ':' in op and '|' not in op:
        return ':'.join(render_operand(p) for p in op.split(':'))
    base, *decos = op.split('|')
    text = operand_name(base)
    suffix = ''
    for d in decos:
        if d in ('b16', 'b32', 'b64'):
            text += DECORATIONS[d]
        elif d in DECORATIONS:
            suffix += DECORATIONS[d]
        elif d == 'colon':
            text += ':'
    # {sae} and {er} stand after the last operand in nasm; they are shown
    # where the table puts them.
    return text + suffix


def render_form(operands):
    if operands == 'void':
        return '(no operands)'
    return ', '.join(render_operand(o) for o in operands.split(','))


# --- descriptions -----------------------------------------------------------

CC = {'O': 'overflow (OF = 1)', 'NO': 'no overflow (OF = 0)', 'B': 'below (CF = 1)', 'C': 'carry (CF = 1)',
      'NAE': 'below (CF = 1)', 'AE': 'above or equal (CF = 0)', 'NB': 'above or equal (CF = 0)',
      'NC': 'no carry (CF = 0)', 'E': 'equal (ZF = 1)', 'Z': 'zero (ZF = 1)', 'NE': 'not equal (ZF = 0)',
      'NZ': 'not zero (ZF = 0)', 'BE': 'below or equal (CF = 1 or ZF = 1)',
      'NA': 'below or equal (CF = 1 or ZF = 1)', 'A': 'above (CF = 0 and ZF = 0)',
      'NBE': 'above (CF = 0 and ZF = 0)', 'S': 'sign (SF = 1)', 'NS': 'no sign (SF = 0)',
      'P': 'parity even (PF = 1)', 'PE': 'parity even (PF = 1)', 'NP': 'parity odd (PF = 0)',
      'PO': 'parity odd (PF = 0)', 'L': 'less (SF != OF)', 'NGE': 'less (SF != OF)',
      'GE': 'greater or equal (SF = OF)', 'NL': 'greater or equal (SF = OF)',
      'LE': 'less or equal (ZF = 1 or SF != OF)', 'NG': 'less or equal (ZF = 1 or SF != OF)',
      'G': 'greater (ZF = 0 and SF = OF)', 'NLE': 'greater (ZF = 0 and SF = OF)'}

FLAGS = {'none': 'not changed', 'arith': 'OF, SF, ZF, AF, CF, PF by the result',
         'logic': 'OF, CF cleared; SF, ZF, PF by the result; AF undefined',
         'cmpf': 'ZF, PF, CF by the comparison (unordered: all three set); OF, SF, AF cleared',
         'shift': 'CF the last bit shifted out; SF, ZF, PF by the result; OF defined for 1-bit shifts; '
                  'AF undefined',
         'bit': 'CF := the bit; OF, SF, AF, PF undefined; ZF unchanged'}

# The element kinds the conversions name on either side of the "2".
CVT_KINDS = {'PS': 'packed single-precision floats', 'PD': 'packed double-precision floats',
             'SS': 'a scalar single-precision float', 'SD': 'a scalar double-precision float',
             'SH': 'a scalar half-precision float', 'PH': 'packed half-precision floats',
             'DQ': 'packed signed doublewords', 'UDQ': 'packed unsigned doublewords',
             'QQ': 'packed signed quadwords', 'UQQ': 'packed unsigned quadwords',
             'W': 'packed signed words', 'UW': 'packed unsigned words',
             'SI': 'a signed integer in a general register', 'USI': 'an unsigned integer in a general register',
             'PI': 'packed signed doublewords in an MMX register', 'BF16': 'packed bfloat16 values',
             'NEPS': 'packed single-precision floats', 'NEBF16': 'packed bfloat16 values'}


def describe_conversion(m):
    g = re.fullmatch(r'V?CVT(T?)(NE)?([A-Z0-9]+?)2([A-Z0-9]+?)(X|Y)?', m)
    if not g:
        return None
    trunc, _, src, dst, _ = g.groups()
    if src not in CVT_KINDS or dst not in CVT_KINDS:
        return None
    one = f'Convert {CVT_KINDS[src]} to {CVT_KINDS[dst]}'
    if trunc:
        one += ', truncating toward zero'
    elif dst in ('DQ', 'UDQ', 'QQ', 'UQQ', 'SI', 'USI', 'PI', 'W', 'UW'):
        one += ', rounding by MXCSR'
    op = 'DEST[i] := convert(SRC[i])'
    return one, op, 'none' if dst not in ('SI', 'USI') or True else 'none'


def describe_fma(m):
    """VFMADD231PS and its family: which operands multiply, what is added."""
    g = re.fullmatch(r'VF(N?)M(ADDSUB|SUBADD|ADD|SUB)(132|213|231)([PS][SDH])', m)
    if not g:
        return None
    neg, kind, order, _ = g.groups()
    what = {'ADD': 'add', 'SUB': 'subtract', 'ADDSUB': 'subtract in even and add in odd elements',
            'SUBADD': 'add in even and subtract in odd elements'}[kind]
    a, b, c = {'132': ('DEST', 'SRC3', 'SRC2'), '213': ('SRC2', 'DEST', 'SRC3'),
               '231': ('SRC2', 'SRC3', 'DEST')}[order]
    product = f'-({a} * {b})' if neg else f'{a} * {b}'
    sign = {'ADD': '+', 'SUB': '-', 'ADDSUB': '-/+', 'SUBADD': '+/-'}[kind]
    one = (f'Fused multiply and {what} of {element(m)}, rounded once: {a.lower()} times {b.lower()}'
           f'{" negated" if neg else ""}, then {c.lower()}')
    return one, f'DEST := {product} {sign} {c}', 'none'


def load_rules(path):
    rules = []
    for line in open(path):
        line = line.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        parts = [p.strip() for p in line.split(' | ')]
        rules.append((re.compile(parts[0]), parts[1], parts[2], parts[3]))
    return rules


def element(m):
    # The packed-integer instructions (PMAXSD, VPCOMPRESSD) name their
    # element by the last letter, whatever the letters before it.
    # VPMOVB2M names it before its "2M"; the float permutes (VPERMPS) by PS.
    if re.match(r'V?P', m) and not re.fullmatch(r'VPERM(IL2?|[IT]2)?P[SDH]', m):
        last = m[-3] if m.endswith('2M') else m[-1]
        return {'B': 'bytes', 'W': 'words', 'D': 'doublewords', 'Q': 'quadwords'}.get(last, 'elements')
    for suf, text in (('PS', 'single-precision floats'), ('PD', 'double-precision floats'),
                      ('PH', 'half-precision floats'), ('SH', 'half-precision float'),
                      ('SS', 'single-precision float'), ('SD', 'double-precision float')):
        if m.endswith(suf):
            return text
    return {'B': 'bytes', 'W': 'words', 'D': 'doublewords', 'Q': 'quadwords'}.get(m[-1], 'elements')


def describe(rules, m):
    c = describe_conversion(m) or describe_fma(m)
    if c:
        return c[0], c[1], FLAGS['none']
    for rx, one, op, flags in rules:
        if not rx.fullmatch(m):
            continue
        cc = ''
        if '{cc}' in one:
            key = m[4:] if m.startswith('CMOV') else m[3:-4] if m.endswith('XADD') else \
                m[3:] if m.startswith('SET') else m[1:]
            if key not in CC:
                continue
            cc = CC[key]
        opname, sym = '', ''
        for k, (n, s) in {'ADD': ('addition', '+'), 'SUB': ('subtraction', '-'), 'MUL': ('multiplication', '*'),
                          'DIV': ('division', '/')}.items():
            if m.lstrip('V').startswith(k):
                opname, sym = n, s
        sub = lambda t: t.replace('{e}', element(m)).replace('{cc}', cc).replace('{op}', opname).replace('{sym}', sym)
        return sub(one), sub(op), FLAGS.get(flags, flags)
    return None


# Operands an instruction reads or writes without naming them.
IMPLICIT = {
    'SHA256RNDS2': 'XMM0 (the message words plus round constants)',
    'BLENDVPS': 'XMM0 (the selector, in the two-operand form)', 'BLENDVPD': 'XMM0 (the selector, in the two-operand form)',
    'PBLENDVB': 'XMM0 (the selector, in the two-operand form)',
    'PCMPESTRI': 'EAX, EDX (the lengths); ECX (the index)', 'VPCMPESTRI': 'EAX, EDX (the lengths); ECX (the index)',
    'PCMPESTRM': 'EAX, EDX (the lengths); XMM0 (the mask)', 'VPCMPESTRM': 'EAX, EDX (the lengths); XMM0 (the mask)',
    'PCMPISTRI': 'ECX (the index)', 'VPCMPISTRI': 'ECX (the index)',
    'PCMPISTRM': 'XMM0 (the mask)', 'VPCMPISTRM': 'XMM0 (the mask)',
    'MULX': 'RDX (or EDX): the first factor', 'MASKMOVDQU': '[RDI] (the destination)',
    'VMASKMOVDQU': '[RDI] (the destination)', 'MASKMOVQ': '[RDI] (the destination)',
    'CPUID': 'EAX, ECX in; EAX, EBX, ECX, EDX out', 'RDTSC': 'EDX:EAX out', 'RDTSCP': 'EDX:EAX, ECX out',
    'RDPMC': 'ECX in; EDX:EAX out', 'XGETBV': 'ECX in; EDX:EAX out', 'XSETBV': 'ECX, EDX:EAX in',
    'RDMSR': 'ECX in; EDX:EAX out', 'WRMSR': 'ECX, EDX:EAX in', 'CMPXCHG8B': 'EDX:EAX, ECX:EBX',
    'CMPXCHG16B': 'RDX:RAX, RCX:RBX', 'CDQE': 'EAX in; RAX out', 'CQO': 'RAX in; RDX out', 'CWDE': 'AX in; EAX out',
    'MONITOR': 'RAX (the address), ECX, EDX', 'MWAIT': 'EAX, ECX', 'SYSCALL': 'RCX, R11 overwritten',
    'XSAVE': 'EDX:EAX (the state mask)', 'XRSTOR': 'EDX:EAX (the state mask)', 'XLATB': 'AL, [RBX + AL]',
    'CRC32': 'none', 'LODSQ': 'RSI', 'STOSQ': 'RAX, RDI', 'MOVSQ': 'RSI, RDI', 'CMPSQ': 'RSI, RDI', 'SCASQ': 'RAX, RDI',
}

SIMD_OPERAND = re.compile(r'^(xmm|ymm|zmm|mm|k|tmm|m|bnd|imm)')

# Mnemonics that ZARN.HLP names for another instruction of the same name:
# the reference describes the forms its topic does not (CMPSD's SSE compare
# beside the string compare). MOVSD's SSE move is ZARN.HLP's MOVSD_SSE.
SHARED_NAMES = {'CMPSD': lambda operands: 'xmm' in operands}


def design_names(path):
    names = set()
    for line in open(path, encoding='utf-8', errors='replace'):
        if line.startswith('.topic '):
            w = line.split()
            if len(w) > 1 and not w[1].isdigit():
                names.add(w[1].upper())
        elif line.startswith('.also '):
            names.update(x.upper() for x in line.split()[1:])
    return names


def covered_by_design(m, names):
    if m in names:
        return True
    # Conditional jumps and the loops share the topic Jxx.
    if re.fullmatch(r'J(' + '|'.join(tables.NASM_CONDITIONS) + r'|CXZ|ECXZ|RCXZ)', m) or m.startswith('LOOP'):
        return 'JXX' in names
    return False


# Operands for the examples.
REGS = {'r64': ['rax', 'rbx', 'rcx', 'rdx'], 'r32': ['eax', 'ebx', 'ecx', 'edx'], 'r16': ['ax', 'bx', 'cx', 'dx'],
        'r8': ['al', 'bl', 'cl', 'dl'], 'xmm': ['xmm0', 'xmm1', 'xmm2', 'xmm3'],
        'ymm': ['ymm0', 'ymm1', 'ymm2', 'ymm3'], 'zmm': ['zmm0', 'zmm1', 'zmm2', 'zmm3'],
        'mm': ['mm0', 'mm1', 'mm2', 'mm3'], 'k': ['k1', 'k2', 'k3', 'k4'], 'st(i)': ['st1', 'st2', 'st3', 'st4'],
        'ST0': ['st0'] * 4, 'XMM0': ['xmm0'] * 4, 'AL': ['al'] * 4, 'AX': ['ax'] * 4, 'EAX': ['eax'] * 4,
        'RAX': ['rax'] * 4, 'CL': ['cl'] * 4, 'DX': ['dx'] * 4, 'tmm': ['tmm0', 'tmm1', 'tmm2', 'tmm3']}
MEM = {'m8': 'byte [rsi]', 'm16': 'word [rsi]', 'm32': 'dword [rsi]', 'm64': 'qword [rsi]', 'm80': 'tword [rsi]',
       'm128': 'oword [rsi]', 'm256': 'yword [rsi]', 'm512': 'zword [rsi]', 'm': '[rsi]'}


def example_of(m, form):
    if form.operands == 'void':
        return m.lower()
    out, used = [], {}
    for raw in form.operands.split(','):
        op = raw.rstrip('*')
        if ':' in op and '|' not in op:
            return None
        base, *decos = op.split('|')
        if any(d in ('sae', 'er') for d in decos):
            return None
        name = operand_name(base)
        pick = name
        if name.startswith('r/m'):
            pick = 'r' + name[3:]
        elif '/' in name and name.split('/')[0] in REGS:
            pick = name.split('/')[0]
        if pick in REGS:
            i = used.get(pick, 0)
            used[pick] = i + 1
            out.append(REGS[pick][min(i, 3)])
        elif pick in MEM:
            out.append(MEM[pick])
        elif pick.startswith('imm') or pick == '1':
            out.append('1')
        else:
            return None
    return m.lower() + ' ' + ', '.join(out)


def checked_examples(candidates):
    """The examples nasm assembles in 64-bit code, by mnemonic."""
    examples = dict(candidates)
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(6):
            names = sorted(examples)
            src = os.path.join(tmp, 'x.asm')
            with open(src, 'w') as f:
                f.write('bits 64\n' + ''.join(examples[n] + '\n' for n in names))
            r = subprocess.run(['nasm', '-f', 'elf64', '-o', os.path.join(tmp, 'x.o'), src],
                               capture_output=True, text=True)
            bad = {int(x) for x in re.findall(r'x\.asm:(\d+): (?:error|warning)', r.stderr)}
            if not bad and r.returncode == 0:
                break
            for b in bad:
                if 2 <= b <= len(names) + 1:
                    examples.pop(names[b - 2], None)
    return examples


def form_label(form, gas_features):
    """The feature a form needs: nasm's flags, else binutils' for the name,
    else the processor generation it first ran on."""
    features = form.features() or getattr(form, 'extra_features', [])
    if features:
        return ' + '.join(features)
    if gas_features:
        return ' + '.join(gas_features)
    level = form.level()
    return f'base, {level}' if level else 'base'


# What nasm's instruction prefixes do.
PREFIXES = {
    'A16': 'Address-size prefix: 16-bit addressing for the instruction after it',
    'A32': 'Address-size prefix: 32-bit addressing for the instruction after it',
    'A64': 'Address-size prefix: 64-bit addressing for the instruction after it',
    'ASP': 'Address-size prefix (67h) for the instruction after it',
    'O16': 'Operand-size prefix: 16-bit operands for the instruction after it',
    'O32': 'Operand-size prefix: 32-bit operands for the instruction after it',
    'O64': 'Operand-size prefix: 64-bit operands (REX.W) for the instruction after it',
    'OSP': 'Operand-size prefix (66h) for the instruction after it',
    'REPE': 'Repeat the string instruction after it while equal (ZF = 1) and rCX is not zero',
    'REPZ': 'Repeat the string instruction after it while zero (ZF = 1) and rCX is not zero',
    'REPNE': 'Repeat the string instruction after it while not equal (ZF = 0) and rCX is not zero',
    'REPNZ': 'Repeat the string instruction after it while not zero (ZF = 0) and rCX is not zero',
    'XACQUIRE': 'Hardware lock elision prefix (TSX): start eliding the lock the instruction after it takes',
    'XRELEASE': 'Hardware lock elision prefix (TSX): end eliding the lock the instruction after it releases',
    'BND': 'MPX prefix: the jump, call or return after it keeps the bounds registers',
    'NOBND': 'Write the jump, call or return after it without the MPX BND prefix',
    'REX': 'Encode the instruction after it with a REX prefix',
    'VEX': 'Encode the instruction after it with a VEX prefix (rather than EVEX)',
    'VEX2': 'Encode the instruction after it with the two-byte VEX prefix',
    'VEX3': 'Encode the instruction after it with the three-byte VEX prefix',
    'EVEX': 'Encode the instruction after it with an EVEX prefix',
}


def prefix_topic(m):
    one = PREFIXES.get(m, 'Instruction prefix')
    return ['.topic X64.' + m, ' ' + m + '    prefix', '', one + '.', '', ' Forms:', ' prefix:',
            '   ' + m.lower() + ' <instruction>', 'Flags: those of the instruction after it.', '',
            ' {x86-64 instructions:X64.INDEX}  {Operation codes:50}', '']


def write_reference(nasm_forms, nasm_prefixes, gas_features, zarn_help, descriptions, nasm_version,
                    binutils_version):
    rules = load_rules(descriptions)
    names = design_names(zarn_help)
    prefixes = sorted(p for p in nasm_prefixes if p not in nasm_forms and not covered_by_design(p, names))
    entries = []
    for m in sorted(nasm_forms):
        forms = nasm_forms[m]
        if m in SHARED_NAMES:
            forms = [f for f in forms if SHARED_NAMES[m](f.operands)]
        elif covered_by_design(m, names):
            continue
        if forms:
            entries.append((m, forms))

    candidates = {}
    for m, forms in entries:
        for f in forms:
            if 'NOLONG' in f.flags or 'ND' in f.flags:
                continue
            e = example_of(m, f)
            if e:
                candidates[m] = e
                break
    examples = checked_examples(candidates)

    out = ['ZARN HELP',
           '; The x86-64 instructions beside the opcode topics of ZARN.HLP, read after it.',
           f'; Written by scripts/x86_tables/generate.sh from NASM {nasm_version} (x86/insns.dat:',
           '; the mnemonics, operand forms and feature flags) and GNU binutils',
           f'; {binutils_version} (opcodes/i386-opc.tbl: the features nasm files under no',
           '; extension), with the family descriptions of',
           '; scripts/x86_tables/descriptions.txt. Do not edit; run the generator again.',
           '; Topic names are X64.<mnemonic>; topic search falls back to them.',
           '']
    # nasm's other names of an instruction (VFMADD123PS is VFMADD213PS,
    # KADD picks KADDB to KADDQ by the operand size): the same encodings.
    def encoding(f):
        # The encoding with the operands' kinds: one instruction (KADD's
        # sized mask operands are KADDB's).
        ops = re.sub(r'kreg\d+', 'kreg', f.operands).replace('*', '')
        return f.code + ' ' + ops

    by_code = {}
    for m in sorted(nasm_forms):
        for f in nasm_forms[m]:
            by_code.setdefault(encoding(f), [])
            if m not in by_code[encoding(f)]:
                by_code[encoding(f)].append(m)

    def same_instruction(f, g):
        # One encoding on one processor generation, neither undocumented:
        # 0F 07 is LOADALL on the 386 and SYSRET later.
        return encoding(f) == encoding(g) and f.level() == g.level() and \
            not ({'UNDOC', 'OBSOLETE'} & (f.flags | g.flags))

    def lower_first(text):
        return text if len(text) > 1 and text[1].isupper() else text[0].lower() + text[1:]

    def describe_alias(m, forms):
        others = []
        for f in forms:
            for n in by_code.get(encoding(f), []):
                if n != m and n not in others and describe(rules, n) and \
                        any(same_instruction(f, g) for g in nasm_forms[n]):
                    others.append(n)
        if not others:
            return None
        first = describe(rules, others[0])
        if len(others) == 1:
            return f'Another name of {others[0]}: ' + lower_first(first[0]), first[1], first[2]
        names = ', '.join(others[:-1]) + ' or ' + others[-1]
        return f'The operands pick {names}: ' + lower_first(first[0]), first[1], first[2]

    def features_of_encoding(m, f):
        for n in by_code.get(encoding(f), []):
            for g in nasm_forms[n]:
                if encoding(g) == encoding(f) and g.features():
                    return g.features()
            if n != m and gas_features.get(n):
                return gas_features[n]
        return []

    described = with_example = 0
    for m, forms in entries:
        for f in forms:
            if not f.features() and not gas_features.get(m):
                f.extra_features = features_of_encoding(m, f)
        d = describe(rules, m) or describe_alias(m, forms)
        groups = []  # (label, [forms]) in the table's order
        for f in forms:
            label = form_label(f, gas_features.get(m, []))
            if 'NOLONG' in f.flags:
                label += ', not in 64-bit mode'
            elif 'LONG' in f.flags and 'X86_64' not in f.flags and not f.features():
                label += ', 64-bit mode'
            shown = render_form(f.operands)
            for g in groups:
                if g[0] == label:
                    if shown not in g[1]:
                        g[1].append(shown)
                    break
            else:
                groups.append((label, [shown]))
        features = []
        for f in forms:
            for x in f.features() or gas_features.get(m, []) or getattr(f, 'extra_features', []):
                if x not in features:
                    features.append(x)
        top = ', '.join(features) if features else form_label(forms[0], [])
        out.append('.topic X64.' + m)
        out.append(' ' + m + '    ' + top)
        out.append('')
        if d:
            described += 1
            out.append(d[0].replace('{', '{{') + '.')
        else:
            out.append('No summary here yet: see the processor manual for what it does.')
        out.append('')
        out.append(' Forms:')
        for label, shown in groups:
            out.append(' ' + label.replace('{', '{{') + ':')
            for s in shown:
                out.append('   ' + s.replace('{', '{{'))
        if m in IMPLICIT:
            out.append(' Implicit: ' + IMPLICIT[m])
        if d and not d[1].startswith('see '):
            out.append('')
            out.append(' Operation:')
            out.append('   ' + d[1].replace('{', '{{'))
        flags = d[2] if d else None
        if flags is None:
            simd = all(SIMD_OPERAND.match(render_operand(o)) for f in forms for o in f.operands.split(',')
                       if f.operands != 'void')
            flags = 'not changed' if simd and all(f.operands != 'void' for f in forms) else \
                'see the processor manual'
        out.append('Flags: ' + flags.replace('{', '{{') + '.')
        if m in examples:
            with_example += 1
            out.append('')
            out.append(' Example (nasm, 64-bit):')
            out.append('   ' + examples[m].replace('{', '{{'))
        out.append('')
        out.append(' {x86-64 instructions:X64.INDEX}  {Operation codes:50}')
        out.append('')

    for p in prefixes:
        out.extend(prefix_topic(p))
    entries = sorted(entries + [(p, []) for p in prefixes])

    out.append('.topic X64.INDEX')
    out.append(' x86-64 instructions')
    out.append('')
    out.append('Every mnemonic nasm accepts beyond the operation codes of the')
    out.append('{operation code list:50}, with its forms and the CPU feature it needs.')
    out.append('')
    row, width, cells = ' ', 1, 0  # width: the columns the row shows
    for m, _ in entries:
        n = max(1, (len(m) + 16) // 16)
        if cells and cells + n > 3:
            out.append(row)
            row, width, cells = ' ', 1, 0
        pad = 1 + cells * 16 - width
        row += ' ' * pad + '{' + m + ':X64.' + m + '}'
        width += pad + len(m)
        cells += n
        if cells >= 3:
            out.append(row)
            row, width, cells = ' ', 1, 0
    if cells:
        out.append(row)
    out.append('')
    counts = f'{len(entries)} topics ({len(prefixes)} prefixes), {described} described, {with_example} examples'
    return '\n'.join(out) + '\n', counts
