#!/usr/bin/env python3
# Writes data/X86OPS.HLP, the reference of the x86-64 instructions beside the
# design's opcode help: for each mnemonic capstone knows (except the design's
# 291 operation codes, which ZARN.HLP describes) its extensions and operand
# forms (decoded by generate.cpp), what it does in one line (descriptions.txt),
# and for the 300 most used in real sources (usage_counts.txt) its operation,
# flags and a nasm example that nasm assembles (checked here).
#   merge_reference.py FORMS DESCRIPTIONS OUTPUT
import os, re, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
forms_file, desc_file, out_file = sys.argv[1:4]

old = set()
data = open(os.path.join(here, '../../src/asmtools/asm_keyword_data.h')).read()
block = re.search(r'kOpcodeNames\[\] =(.*?);', data, re.S).group(1)
old = {n.strip() for n in re.findall(r'"([^"]*)"', block)}

top = [l.split()[0] for l in open(os.path.join(here, 'usage_counts.txt')) if l.strip()]
top = set(top)

rules = []
for line in open(desc_file):
    line = line.rstrip('\n')
    if not line.strip() or line.startswith('#'):
        continue
    parts = [p.strip() for p in line.split(' | ')]
    rules.append((re.compile(parts[0]), parts[1], parts[2], parts[3]))

CC = {'O': 'overflow (OF = 1)', 'NO': 'no overflow (OF = 0)', 'B': 'below (CF = 1)', 'C': 'carry (CF = 1)',
      'NAE': 'below (CF = 1)', 'AE': 'above or equal (CF = 0)', 'NB': 'above or equal (CF = 0)',
      'NC': 'no carry (CF = 0)', 'E': 'equal (ZF = 1)', 'Z': 'zero (ZF = 1)', 'NE': 'not equal (ZF = 0)',
      'NZ': 'not zero (ZF = 0)', 'BE': 'below or equal (CF = 1 or ZF = 1)', 'NA': 'below or equal (CF = 1 or ZF = 1)',
      'A': 'above (CF = 0 and ZF = 0)', 'NBE': 'above (CF = 0 and ZF = 0)', 'S': 'sign (SF = 1)',
      'NS': 'no sign (SF = 0)', 'P': 'parity even (PF = 1)', 'PE': 'parity even (PF = 1)',
      'NP': 'parity odd (PF = 0)', 'PO': 'parity odd (PF = 0)', 'L': 'less (SF != OF)', 'NGE': 'less (SF != OF)',
      'GE': 'greater or equal (SF = OF)', 'NL': 'greater or equal (SF = OF)',
      'LE': 'less or equal (ZF = 1 or SF != OF)', 'NG': 'less or equal (ZF = 1 or SF != OF)',
      'G': 'greater (ZF = 0 and SF = OF)', 'NLE': 'greater (ZF = 0 and SF = OF)'}

FLAGS = {'none': 'not changed', 'arith': 'OF, SF, ZF, AF, CF, PF by the result',
         'logic': 'OF, CF cleared; SF, ZF, PF by the result; AF undefined',
         'cmpf': 'ZF, PF, CF by the comparison (unordered: all three set); OF, SF, AF cleared',
         'shift': 'CF the last bit shifted out; SF, ZF, PF by the result; OF defined for 1-bit shifts; AF undefined',
         'bit': 'CF := the bit; OF, SF, AF, PF undefined; ZF unchanged'}

def element(m):
    for suf, text in (('PS', 'single-precision floats'), ('PD', 'double-precision floats'),
                      ('SS', 'single-precision float'), ('SD', 'double-precision float')):
        if m.endswith(suf):
            return text
    last = m[-1]
    return {'B': 'bytes', 'W': 'words', 'D': 'doublewords', 'Q': 'quadwords'}.get(last, 'elements')

def describe(m):
    for rx, one, op, flags in rules:
        g = rx.fullmatch(m)
        if not g:
            continue
        cc = ''
        if '{cc}' in one:
            key = m[4:] if m.startswith('CMOV') else m[3:] if m.startswith('SET') else m[1:]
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

REGS = {'r64': ['rax', 'rbx', 'rcx', 'rdx'], 'r32': ['eax', 'ebx', 'ecx', 'edx'], 'r16': ['ax', 'bx', 'cx', 'dx'],
        'r8': ['al', 'bl', 'cl', 'dl'], 'xmm': ['xmm0', 'xmm1', 'xmm2', 'xmm3'], 'ymm': ['ymm0', 'ymm1', 'ymm2', 'ymm3'],
        'zmm': ['zmm0', 'zmm1', 'zmm2', 'zmm3'], 'mm': ['mm0', 'mm1', 'mm2', 'mm3'], 'k': ['k1', 'k2', 'k3', 'k4'],
        'st0': ['st0'] * 4, 'st(i)': ['st1', 'st2', 'st3', 'st4']}
MEM = {'m8': 'byte [rsi]', 'm16': 'word [rsi]', 'm32': 'dword [rsi]', 'm64': 'qword [rsi]', 'm80': 'tword [rsi]',
       'm128': 'oword [rsi]', 'm256': 'yword [rsi]', 'm512': 'zword [rsi]', 'm': '[rsi]'}

def example(m, forms):
    for f in forms:
        ops = [o.strip() for o in f.split(',')] if f != '-' else []
        if 'k' in ops[1:2] and ops[:1] and ops[0] in ('xmm', 'ymm', 'zmm'):
            continue
        out, used = [], {}
        ok = True
        for o in ops:
            if o in REGS:
                i = used.get(o, 0)
                used[o] = i + 1
                out.append(REGS[o][min(i, 3)])
            elif o in MEM:
                out.append(MEM[o])
            elif o.startswith('imm'):
                out.append('1')
            else:
                ok = False
        if ok:
            return (m.lower() + ' ' + ', '.join(out)).strip()
    return None

def shown_form(f):
    if f == '-':
        return '(no operands)'
    ops = [o.strip() for o in f.split(',')]
    if len(ops) > 1 and ops[1] == 'k' and ops[0] in ('xmm', 'ymm', 'zmm'):
        ops = [ops[0] + ' {{k}'] + ops[2:]
    return ', '.join(ops)

entries = []
for line in open(forms_file):
    if line.startswith(';') or not line.strip():
        continue
    name, ext, forms = line.rstrip('\n').split('|')
    if name in old:
        continue
    entries.append((name, ext, [f for f in forms.split(';') if f]))

# The examples, checked with nasm: those it refuses are left out.
examples = {}
for name, ext, forms in entries:
    if name in top:
        e = example(name, forms)
        if e:
            examples[name] = e
with tempfile.TemporaryDirectory() as tmp:
    names = sorted(examples)
    for _ in range(3):
        src = os.path.join(tmp, 'x.asm')
        with open(src, 'w') as f:
            f.write('bits 64\n' + ''.join(examples[n] + '\n' for n in names))
        r = subprocess.run(['nasm', '-f', 'elf64', '-o', os.path.join(tmp, 'x.o'), src], capture_output=True, text=True)
        bad = {int(x) for x in re.findall(r'x\.asm:(\d+): error', r.stderr)}
        if not bad:
            break
        for b in bad:
            examples.pop(names[b - 2], None)
        names = sorted(examples)

out = ['ZARN HELP',
       '; The x86-64 instructions beside the design\'s 291 operation codes, read after',
       '; ZARN.HLP. Written by scripts/x86_tables/generate.sh from capstone (Debian\'s',
       '; libcapstone-dev: the names, extensions and operand forms) and the family',
       '; descriptions in scripts/x86_tables/descriptions.txt; the fuller topics are for',
       '; the 300 mnemonics most used in real nasm and GNU as sources',
       '; (scripts/x86_tables/usage_counts.txt). Do not edit; run the generator again.',
       '; Topic names are X64.<mnemonic>; topic search falls back to them.',
       '']
index = []
for name, ext, forms in entries:
    d = describe(name)
    one = d[0] if d else 'x86 instruction (see the processor manuals)'
    out.append('.topic X64.' + name)
    out.append(' ' + name + '    ' + (ext if ext else 'base x86-64'))
    out.append('')
    out.append(' ' + one + '.')
    if forms:
        out.append('')
        out.append(' Operand forms:')
        for f in forms:
            out.append('   ' + shown_form(f))
    if name in top and d:
        out.append('')
        out.append(' Operation:')
        out.append('   ' + d[1].replace('{', '{{'))
        out.append(' Flags: ' + d[2].replace('{', '{{') + '.')
        if name in examples:
            out.append('')
            out.append(' Example (nasm):')
            out.append('   ' + examples[name])
    out.append('')
    out.append(' {x86-64 instructions:X64.INDEX}')
    out.append('')
    index.append(name)

out.append('.topic X64.INDEX')
out.append(' x86-64 instructions')
out.append('')
row = []
for n in index:
    row.append('{' + n + ':X64.' + n + '}' + ' ' * max(1, 17 - len(n)))
    if len(row) == 4:
        out.append(' ' + ''.join(row).rstrip())
        row = []
if row:
    out.append(' ' + ''.join(row).rstrip())
out.append('')
open(out_file, 'w').write('\n'.join(out) + '\n')
print(f'{len(entries)} topics, {sum(1 for n, _, _ in entries if n in top)} fuller, {len(examples)} examples', file=sys.stderr)
