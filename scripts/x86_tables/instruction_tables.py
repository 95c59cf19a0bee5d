# Readers of the assemblers' own instruction tables, for generate.py:
# NASM's x86/insns.dat and x86/regs.dat, GNU binutils' opcodes/i386-opc.tbl.
# Each reader returns plain records; nothing here knows about Zarn's files.
import re

# --- NASM -------------------------------------------------------------------

# The condition codes nasm expands "cc" in a mnemonic into (insns.pl).
NASM_CONDITIONS = ['A', 'AE', 'B', 'BE', 'C', 'E', 'G', 'GE', 'L', 'LE', 'NA', 'NAE', 'NB', 'NBE', 'NC',
                   'NE', 'NG', 'NGE', 'NL', 'NLE', 'NO', 'NP', 'NS', 'NZ', 'O', 'P', 'PE', 'PO', 'S', 'Z']

# insns.dat flags that name an instruction-set extension (CPUID feature); the
# rest are size rules, modes and processor generations.
NASM_FEATURES = {
    'FPU': 'FPU', 'MMX': 'MMX', '3DNOW': '3DNow!', 'SSE': 'SSE', 'SSE2': 'SSE2', 'SSE3': 'SSE3',
    'VMX': 'VMX', 'SSSE3': 'SSSE3', 'SSE4A': 'SSE4a', 'SSE41': 'SSE4.1', 'SSE42': 'SSE4.2', 'SSE5': 'SSE5',
    'AVX': 'AVX', 'AVX2': 'AVX2', 'FMA': 'FMA', 'BMI1': 'BMI1', 'BMI2': 'BMI2', 'TBM': 'TBM', 'RTM': 'RTM',
    'INVPCID': 'INVPCID', 'AVX512': 'AVX512F', 'AVX512CD': 'AVX512CD', 'AVX512ER': 'AVX512ER',
    'AVX512PF': 'AVX512PF', 'MPX': 'MPX', 'SHA': 'SHA', 'PREFETCHWT1': 'PREFETCHWT1', 'AVX512VL': 'AVX512VL',
    'AVX512DQ': 'AVX512DQ', 'AVX512BW': 'AVX512BW', 'AVX512IFMA': 'AVX512IFMA', 'AVX512VBMI': 'AVX512VBMI',
    'AES': 'AES', 'VAES': 'VAES', 'VPCLMULQDQ': 'VPCLMULQDQ', 'GFNI': 'GFNI', 'AVX512VBMI2': 'AVX512VBMI2',
    'AVX512VNNI': 'AVX512VNNI', 'AVX512BITALG': 'AVX512BITALG', 'AVX512VPOPCNTDQ': 'AVX512VPOPCNTDQ',
    'AVX5124FMAPS': 'AVX5124FMAPS', 'AVX5124VNNIW': 'AVX5124VNNIW', 'AVX512FP16': 'AVX512FP16',
    'AVX512FC16': 'AVX512FC16', 'SGX': 'SGX', 'CET': 'CET', 'ENQCMD': 'ENQCMD', 'PCONFIG': 'PCONFIG',
    'WBNOINVD': 'WBNOINVD', 'TSXLDTRK': 'TSXLDTRK', 'SERIALIZE': 'SERIALIZE', 'AVX512BF16': 'AVX512BF16',
    'AVX512VP2INTERSECT': 'AVX512VP2INTERSECT', 'AMXTILE': 'AMX-TILE', 'AMXBF16': 'AMX-BF16',
    'AMXINT8': 'AMX-INT8', 'FRED': 'FRED', 'RAOINT': 'RAO-INT', 'UINTR': 'UINTR', 'CMPCCXADD': 'CMPCCXADD',
    'PREFETCHI': 'PREFETCHI', 'WRMSRNS': 'WRMSRNS', 'MSRLIST': 'MSRLIST', 'AVXNECONVERT': 'AVX-NE-CONVERT',
    'AVXVNNIINT8': 'AVX-VNNI-INT8', 'AVXIFMA': 'AVX-IFMA', 'HRESET': 'HRESET',
}

# The processor generation a form first ran on, for forms of no extension.
NASM_LEVELS = [('8086', '8086'), ('186', '186'), ('286', '286'), ('386', '386'), ('486', '486'),
               ('PENT', 'Pentium'), ('P6', 'Pentium Pro'), ('KATMAI', 'Pentium III'),
               ('WILLAMETTE', 'Pentium 4'), ('PRESCOTT', 'Pentium 4 (Prescott)'), ('X86_64', 'x86-64'),
               ('NEHALEM', 'Nehalem'), ('WESTMERE', 'Westmere'), ('SANDYBRIDGE', 'Sandy Bridge'),
               ('FUTURE', 'Ivy Bridge or later')]


class NasmForm:
    def __init__(self, operands, code, flags):
        self.operands = operands  # the operand field as insns.dat writes it
        self.code = code          # the encoding: forms of one encoding are one instruction
        self.flags = flags        # set of flag names

    def features(self):
        return [NASM_FEATURES[f] for f in sorted(self.flags) if f in NASM_FEATURES]

    def level(self):
        for flag, name in NASM_LEVELS:
            if flag in self.flags:
                return name
        return ''


def _split_line(line):
    """name, operands, code, flags of one insns.dat line; None for no instruction."""
    m = re.match(r'(\S+)\s+(\S+)\s+(\[[^\]]*\]|\S+)\s*(.*)$', line)
    if not m:
        return None
    return m.group(1), m.group(2), m.group(3), m.group(4).strip()


def read_nasm_instructions(path):
    """{MNEMONIC: [NasmForm]} for every instruction nasm accepts, the
    conditional ones expanded, in the table's order; and the set of its
    pseudo-instructions (DB, RESB, INCBIN, ...)."""
    forms, pseudo = {}, set()
    for raw in open(path, encoding='utf-8', errors='replace'):
        line = raw.split(';', 1)[0].strip() if raw.lstrip().startswith(';') else raw.strip()
        if not line or line.startswith(';'):
            continue
        parts = _split_line(line)
        if not parts:
            continue
        name, operands, code, flags = parts
        if code == 'ignore' or operands == 'ignore':
            pseudo.add(name.upper())
            continue
        if 'resb' in code or name.upper() in ('INCBIN', 'EQU'):
            pseudo.add(name.upper())
            continue
        flagset = set(f.strip() for f in flags.split(',') if f.strip())
        names = [(name.upper(), code)]
        if 'cc' in name:
            # The condition's number is in the code: the expanded forms differ.
            names = [(name.replace('cc', c).upper(), code + ' ' + c) for c in NASM_CONDITIONS]
        for n, c in names:
            forms.setdefault(n, []).append(NasmForm(operands, ' '.join(c.split()), flagset))
    return forms, pseudo


def read_nasm_prefixes(path):
    """Upper-cased instruction prefixes of asm/tokens.dat (LOCK, REP,
    O16, XACQUIRE, {VEX} as VEX, ...); TIMES is a directive."""
    names, kind = [], ''
    for raw in open(path, encoding='utf-8', errors='replace'):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        if line.startswith('%'):
            kind = line[1:].split(',')[0].strip()
            continue
        if kind == 'TOKEN_PREFIX' and line.upper() != 'TIMES':
            names.append(line.split()[0].upper())
    return names


def read_nasm_registers(path):
    """Upper-cased register names of regs.dat, ranges expanded (xmm0-31)."""
    names = []
    for raw in open(path, encoding='utf-8', errors='replace'):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        word = line.split()[0]
        m = re.match(r'([a-z]+)(\d+)-(\d+)([a-z]*)$', word)
        if m:
            for i in range(int(m.group(2)), int(m.group(3)) + 1):
                names.append(f'{m.group(1)}{i}{m.group(4)}'.upper())
        else:
            names.append(word.upper())
    return names


# --- binutils ---------------------------------------------------------------

class GasEntry:
    def __init__(self, name, cpu, modifiers, operands):
        self.name = name            # lower case, as GNU as spells it (no suffix)
        self.cpu = cpu              # the CPU field: flags joined by | and &
        self.modifiers = modifiers  # set of opcode modifier names
        self.operands = operands    # the operand field's text

    def suffixes(self):
        """The AT&T size suffixes GNU as accepts after the name."""
        if 'NoSuf' in self.modifiers or 'IntelSyntax' in self.modifiers:
            return ''
        return ''.join(s for s in 'bwlqs' if f'No_{s}Suf' not in self.modifiers)


def _logical_lines(path):
    buf = ''
    for raw in open(path, encoding='utf-8', errors='replace'):
        line = raw.split('//', 1)[0].rstrip()
        if line.endswith('+') and not line.endswith('++'):
            buf += line[:-1]
            continue
        yield buf + line
        buf = ''
    if buf:
        yield buf


def _fields(text):
    """Top-level comma-separated fields (braces kept together)."""
    out, depth, cur = [], 0, ''
    for c in text:
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
        if c == ',' and depth == 0:
            out.append(cur.strip())
            cur = ''
        else:
            cur += c
    out.append(cur.strip())
    return out


def read_gas_instructions(path):
    """[GasEntry] of i386-opc.tbl with its templates ("<cc>", "<dq:cpu>")
    expanded as i386-gen expands them; #define lines are applied as word
    substitutions."""
    templates = {}  # name -> (params, [(instance name, {param: value})])
    defines = {}
    entries = []

    def substitute_defines(s):
        for _ in range(4):
            s2 = re.sub(r'\b[A-Za-z_][A-Za-z0-9_]*\b', lambda m: defines.get(m.group(0), m.group(0)), s)
            if s2 == s:
                break
            s = s2
        return s

    def expand(name, rest):
        m = re.search(r'<\s*([A-Za-z0-9_]+)\s*>', name)
        if not m:
            yield name, rest
            return
        t = templates.get(m.group(1))
        if t is None:
            yield name, rest
            return
        params, instances = t
        for inst, args in instances:
            n2 = name[:m.start()] + inst + name[m.end():]
            r2 = re.sub(r'<\s*' + re.escape(m.group(1)) + r'\s*:\s*([A-Za-z0-9_]+)\s*>',
                        lambda mm: args.get(mm.group(1), ''), rest)
            yield from expand(n2, r2)

    for line in _logical_lines(path):
        s = line.strip()
        if not s:
            continue
        if s.startswith('#'):
            m = re.match(r'#define\s+(\w+)\s+(.*)$', s)
            if m:
                defines[m.group(1)] = m.group(2).strip()
            continue
        if s.startswith('<'):
            body = s[1:s.rindex('>')] if '>' in s else s[1:]
            if ':' not in body.split(',')[0]:
                templates.pop(body.strip(), None)  # a purge
                continue
            head, *insts = [x.strip() for x in body.split(',')]
            tname, *params = head.split(':')
            parsed = []
            for inst in insts:
                vals = inst.split(':')
                iname = vals[0] if not vals[0].startswith('$') else ''
                parsed.append((iname, {p: (vals[i + 1] if i + 1 < len(vals) else '') for i, p in enumerate(params)}))
            templates[tname.strip()] = (params, parsed)
            continue
        f = _fields(s)
        if len(f) < 4:
            continue
        for name, rest in expand(f[0], ','.join(f[1:])):
            g = _fields(rest)
            if len(g) < 3:
                continue
            cpu = substitute_defines(g[1])
            mods = set(x.strip().split('=')[0] for x in substitute_defines(g[2]).split('|'))
            entries.append(GasEntry(name.strip().lower(), cpu, mods, g[3] if len(g) > 3 else ''))
    return entries


# binutils CPU flags that name an extension, as the processor manuals call it.
GAS_FEATURE_NAMES = {
    'RDRND': 'RDRAND', 'RDSEED': 'RDSEED', 'POPCNT': 'POPCNT', 'LZCNT': 'LZCNT', 'MOVBE': 'MOVBE',
    'XSAVE': 'XSAVE', 'XSAVEOPT': 'XSAVEOPT', 'XSAVEC': 'XSAVEC', 'XSAVES': 'XSAVES', 'FSGSBASE': 'FSGSBASE',
    'ADX': 'ADX', 'CLFLUSH': 'CLFSH', 'CLFLUSHOPT': 'CLFLUSHOPT', 'CLWB': 'CLWB', 'PRFCHW': 'PRFCHW',
    'RDPID': 'RDPID', 'RDTSCP': 'RDTSCP', 'SMAP': 'SMAP', 'AVX512DQ': 'AVX512DQ', 'AVX512BW': 'AVX512BW',
    'AVX512F': 'AVX512F', 'AVX512_VNNI': 'AVX512VNNI', 'AVX_VNNI': 'AVX-VNNI', 'CX16': 'CMPXCHG16B',
    'CX8': 'CX8', 'CMOV': 'CMOV', 'SSE4A': 'SSE4a', 'MWAITX': 'MONITORX', 'MONITOR': 'MONITOR',
    'CLZERO': 'CLZERO', 'PKU': 'PKU', 'WAITPKG': 'WAITPKG', 'CLDEMOTE': 'CLDEMOTE', 'MOVDIRI': 'MOVDIRI',
    'MOVDIR64B': 'MOVDIR64B', 'PTWRITE': 'PTWRITE', 'SVME': 'SVM', 'VMX': 'VMX', 'SMX': 'SMX',
    'XSAVE_': 'XSAVE', 'INVPCID': 'INVPCID', 'RTM': 'RTM', 'HLE': 'HLE', 'LAHF_SAHF': 'LAHF-SAHF',
    'SYSCALL': 'SYSCALL', 'RDPRU': 'RDPRU', 'MCOMMIT': 'MCOMMIT', 'SNP': 'SEV-SNP', 'INVLPGB': 'INVLPGB',
    'TLBSYNC': 'TLBSYNC', 'LWP': 'LWP', 'XOP': 'XOP', 'FMA4': 'FMA4', 'TBM': 'TBM', 'F16C': 'F16C',
    'PCLMUL': 'PCLMULQDQ', 'AES': 'AES', 'SHA': 'SHA', 'BMI': 'BMI1', 'BMI2': 'BMI2', 'ABM': 'ABM',
    'PADLOCK': 'PadLock', 'SSE2': 'SSE2', 'SSE': 'SSE', 'MMX': 'MMX', 'SSE3': 'SSE3', 'SSSE3': 'SSSE3',
    'SSE4_1': 'SSE4.1', 'SSE4_2': 'SSE4.2', 'AVX': 'AVX', 'AVX2': 'AVX2', 'FMA': 'FMA', '3DNOW': '3DNow!',
    '3DNOWA': '3DNow!', 'FISTTP': 'SSE3', 'FXSR': 'FXSR', 'SEV_ES': 'SEV-ES', 'OSPKE': 'PKU',
    'UINTR': 'UINTR', 'HRESET': 'HRESET', 'SERIALIZE': 'SERIALIZE', 'TSXLDTRK': 'TSXLDTRK',
    'KL': 'KL', 'WIDEKL': 'WIDEKL', 'ENQCMD': 'ENQCMD', 'WBNOINVD': 'WBNOINVD', 'PCONFIG': 'PCONFIG',
    'IBT': 'CET-IBT', 'SHSTK': 'CET-SS', 'GFNI': 'GFNI', 'VAES': 'VAES', 'VPCLMULQDQ': 'VPCLMULQDQ',
    'RAO_INT': 'RAO-INT', 'CMPCCXADD': 'CMPCCXADD', 'PREFETCHI': 'PREFETCHI', 'WRMSRNS': 'WRMSRNS',
    'MSRLIST': 'MSRLIST', 'AMX_TILE': 'AMX-TILE', 'AMX_INT8': 'AMX-INT8', 'AMX_BF16': 'AMX-BF16',
    'AMX_FP16': 'AMX-FP16', 'AVX_IFMA': 'AVX-IFMA', 'AVX_VNNI_INT8': 'AVX-VNNI-INT8',
    'AVX_NE_CONVERT': 'AVX-NE-CONVERT', 'PREFETCHWT1': 'PREFETCHWT1', 'MPX': 'MPX', 'SGX': 'SGX',
    'XSAVES_': 'XSAVES', 'RDRAND': 'RDRAND',
}


def gas_features(cpu):
    """The extensions a binutils CPU field names (upper-cased, known ones)."""
    out = []
    for part in re.split(r'[|&()\s]+', cpu):
        key = part.strip().upper()
        if key.startswith('CPU'):
            key = key[3:]
        name = GAS_FEATURE_NAMES.get(key)
        if name and name not in out:
            out.append(name)
    return out
