#!/usr/bin/env python3
# Writes Zarn's x86-64 keyword tables (src/asmtools/x86_keyword_data.h) and
# the reference of the x86-64 instructions (data/X86OPS.HLP) from the
# assemblers' own instruction tables: NASM's x86/insns.dat and x86/regs.dat
# (every mnemonic nasm accepts, its operand forms and CPU feature flags) and
# GNU binutils' opcodes/i386-opc.tbl (the AT&T spellings with their size
# suffixes, and the feature of the forms nasm files under no extension).
# What each family of mnemonics does is in descriptions.txt, written by us.
# Examples are checked with the nasm on the PATH: those it refuses are left
# out. See INPUTS for the versions and how to fetch them (generate.sh).
#   generate.py NASM_SOURCE_DIR BINUTILS_SOURCE_DIR REPOSITORY_ROOT
import os, re, subprocess, sys, tempfile

import instruction_tables as tables
import reference

here = os.path.dirname(os.path.abspath(__file__))
nasm_dir, binutils_dir, root = sys.argv[1:4]


def version_of(dirname):
    m = re.search(r'-(\d[\w.~+-]*)$', os.path.basename(os.path.normpath(dirname)))
    return m.group(1) if m else 'unknown'


nasm_version, binutils_version = version_of(nasm_dir), version_of(binutils_dir)
nasm_forms, nasm_pseudo = tables.read_nasm_instructions(os.path.join(nasm_dir, 'x86/insns.dat'))
nasm_registers = tables.read_nasm_registers(os.path.join(nasm_dir, 'x86/regs.dat'))
nasm_prefixes = tables.read_nasm_prefixes(os.path.join(nasm_dir, 'asm/tokens.dat'))
gas_entries = tables.read_gas_instructions(os.path.join(binutils_dir, 'opcodes/i386-opc.tbl'))

# --- keyword tables ---------------------------------------------------------

DIRECTIVES = [w for line in open(os.path.join(here, 'directives.txt')) if not line.startswith('#')
              for w in line.split()]

mnemonics = set(nasm_forms) | set(nasm_prefixes)
registers = set(nasm_registers)
# The spellings GNU as and the other assemblers accept beside nasm's.
for i in range(8):
    registers.update({f'ST({i})', f'ST{i}'})
for i in range(16):
    registers.update({f'CR{i}', f'DR{i}'})
registers.update({'ST', 'EIP', 'IP', 'RIP'})
directives = set(DIRECTIVES) | nasm_pseudo

# AT&T spellings: the name GNU as knows, with each size suffix it allows;
# the base is the Intel mnemonic whose topic describes it.
ATT_BASES = {'CBTW': 'CBW', 'CWTL': 'CWDE', 'CLTQ': 'CDQE', 'CWTD': 'CWD', 'CLTD': 'CDQ', 'CQTO': 'CQO',
             'MOVZB': 'MOVZX', 'MOVZW': 'MOVZX', 'MOVABS': 'MOV', 'LJMP': 'JMP', 'LCALL': 'CALL',
             'LRET': 'RETF', 'SYSRETL': 'SYSRET', 'MOVSL': 'MOVSD', 'FLDT': 'FLD', 'FSTPT': 'FSTP',
             'FILDLL': 'FILD', 'FISTPLL': 'FISTP', 'FISTTPLL': 'FISTTP', 'FCOMPI': 'FCOMIP', 'FUCOMPI': 'FUCOMIP',
             'FCMOVA': 'FCMOVNBE', 'FCMOVAE': 'FCMOVNB', 'FCMOVNA': 'FCMOVBE', 'FCMOVNAE': 'FCMOVB'}
# GNU as takes segment overrides and operand-size words as prefixes too:
# to the colouring they stay registers and size words.
ATT_NOT_MNEMONICS = {'CS', 'DS', 'ES', 'FS', 'GS', 'SS', 'WORD', 'DWORD', 'AWORD', 'ADWORD'}
# Extending moves, whose second size letter is the suffix: MOVSBL is MOVSX,
# MOVSLQ is MOVSXD; the bare names are the string moves.
ATT_EXTENDING = {'MOVSB': 'MOVSX', 'MOVSW': 'MOVSX', 'MOVSL': 'MOVSXD'}
STRING_OPS = {'MOVS', 'CMPS', 'LODS', 'STOS', 'SCAS', 'INS', 'OUTS'}
STRING_SIZE = {'B': 'B', 'W': 'W', 'L': 'D', 'Q': 'Q'}


def att_base(name, suffix):
    n = name.upper()
    if suffix and n in ATT_EXTENDING:
        return ATT_EXTENDING[n]
    if n in STRING_OPS:
        return n + STRING_SIZE.get(suffix.upper(), '') if suffix else n
    if n in ATT_BASES:
        return ATT_BASES[n]
    return n


att = {}
for e in gas_entries:
    if 'IntelSyntax' in e.modifiers or not re.fullmatch(r'[a-z][a-z0-9_.]*', e.name) or \
            e.name.upper() in ATT_NOT_MNEMONICS:
        continue
    for suffix in [''] + list(e.suffixes()):
        spelling = (e.name + suffix).upper()
        base = spelling if spelling in mnemonics and not (suffix and e.name.upper() in ATT_EXTENDING) \
            else att_base(e.name, suffix)
        if base not in mnemonics and base[-1:] in 'BWLQST' and base[:-1] in mnemonics:
            base = base[:-1]  # a size letter GNU as writes into the name itself (FISTTPLL aside)
        att.setdefault(spelling, base)
# MOVQ is nasm's MMX/SSE move and GNU as's 64-bit MOV as well; the topic
# search tells them apart by the operands.
att['MOVQ'] = 'MOV'
# Names nasm knows are AT&T spellings of themselves, suffix letters allowed
# where GNU as allows them on the base.
for m in mnemonics:
    att.setdefault(m, m)


def write_entries(out, entries):
    """The array's entries, as many to a line as fit in 100 columns."""
    line = '   '
    for entry in entries:
        if len(line) + len(entry) > 100:
            out.append(line)
            line = '   '
        line += entry
    out.append(line)
    out.append('};')
    out.append('')


def write_table(out, name, items, what):
    out.append(f'// {len(items)} {what}, sorted in byte order.')
    out.append(f'inline constexpr std::string_view {name}[] = {{')
    write_entries(out, [' "' + s + '",' for s in items])


header = [
    '// x86-64 names for the colouring, the source tools and the topic search,',
    f'// written by scripts/x86_tables/generate.sh from NASM {nasm_version} (x86/insns.dat,',
    f'// x86/regs.dat, asm/tokens.dat) and GNU binutils {binutils_version} (opcodes/i386-opc.tbl):',
    '// every mnemonic, prefix and register nasm accepts, and every AT&T spelling GNU as accepts',
    '// (size suffixes included) with the Intel mnemonic it stands for; the',
    '// assemblers\' directives are listed by the generator. Do not edit; run the',
    '// generator again.',
    '#pragma once',
    '#include <string_view>',
    '',
    'namespace asmtools::data {',
    '',
]
write_table(header, 'kX86Mnemonics', sorted(mnemonics), 'mnemonics')
write_table(header, 'kX86Registers', sorted(registers), 'registers')
write_table(header, 'kX86Directives', sorted(directives), 'directives')
spellings = sorted(att)
header.append('// An AT&T spelling and the Intel mnemonic whose topic describes it.')
header.append('struct AttSpelling {')
header.append('    std::string_view spelling;')
header.append('    std::string_view base;')
header.append('};')
header.append('')
header.append(f'// {len(spellings)} AT&T spellings, sorted in byte order.')
header.append('inline constexpr AttSpelling kAttSpellings[] = {')
write_entries(header, [f' {{"{s}", "{att[s]}"}},' for s in spellings])
header.append('}  // namespace asmtools::data')
open(os.path.join(root, 'src/asmtools/x86_keyword_data.h'), 'w').write('\n'.join(header) + '\n')

# --- the reference ----------------------------------------------------------

gas_features = {}
for e in gas_entries:
    for f in tables.gas_features(e.cpu):
        gas_features.setdefault(e.name.upper(), [])
        if f not in gas_features[e.name.upper()]:
            gas_features[e.name.upper()].append(f)

text, counts = reference.write_reference(nasm_forms, nasm_prefixes, gas_features, os.path.join(root, 'data/ZARN.HLP'),
                                         os.path.join(here, 'descriptions.txt'), nasm_version, binutils_version)
open(os.path.join(root, 'data/X86OPS.HLP'), 'w').write(text)
print(f'{len(mnemonics)} mnemonics, {len(registers)} registers, {len(directives)} directives, '
      f'{len(spellings)} AT&T spellings; {counts}', file=sys.stderr)
