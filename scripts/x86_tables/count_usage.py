#!/usr/bin/env python3
# Counts the x86 mnemonics of real sources against the keyword tables: nasm
# files (.asm, .inc) and GNU as files (.s, .S) under DIR, as
# /work/shared/tools/realcode/get.sh unpacks them (libjpeg-turbo, dav1d,
# musl). Prints the instructions counted, the share the tables know, and the
# first words they do not know (macros, mostly) by count.
#   count_usage.py DIR
import re, os, sys, collections
src = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../src/asmtools/x86_keyword_data.h')).read()
nasm = set(re.findall(r'"([^"]+)"', re.search(r'kX86Mnemonics\[\] = \{(.*?)\};', src, re.S).group(1)))
att = set(re.findall(r'\{"([^"]+)", "[^"]+"\}', src))
known, unknown = collections.Counter(), collections.Counter()
for root, _, files in os.walk(sys.argv[1]):
    for f in files:
        if not re.search(r'\.(asm|inc|s|S)$', f):
            continue
        gas = f.endswith(('.s', '.S'))
        for line in open(os.path.join(root, f), errors='replace'):
            line = line.split('#')[0] if gas else line.split(';')[0]
            w = line.split()
            if w and w[0].endswith(':'):
                w = w[1:]
            if not w or w[0].startswith(('.', '%', '#')):
                continue
            t = w[0].upper()
            if t in nasm or (gas and t in att):
                known[t] += 1
            elif re.fullmatch(r'[A-Z][A-Z0-9]{1,15}', t):
                unknown[t] += 1
total = sum(known.values())
print(f'{total} instructions of {len(known)} mnemonics known to the tables')
for k, v in unknown.most_common(40):
    print(f'  not a mnemonic: {k} {v}')
