#!/usr/bin/env python3
# Counts the x86 mnemonics of real sources: nasm files (.asm, .inc) and GNU
# as files (.s, .S) under DIR, as /work/shared/tools/realcode/get.sh unpacks
# them (libjpeg-turbo, dav1d, musl). Prints the 300 most used with their
# counts; usage_counts.txt is its output, which picks the instructions that
# get a fuller reference topic.
#   count_usage.py DIR > usage_counts.txt
import re,os,sys,collections
src=open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../src/asmtools/x86_keyword_data.h')).read()
m=re.search(r'kX86Mnemonics\[\] = \{(.*?)\};',src,re.S).group(1)
mn=set(re.findall(r'"([^"]+)"',m))
c=collections.Counter()
for root,_,files in os.walk(sys.argv[1]):
    for f in files:
        if not re.search(r'\.(asm|inc|s|S)$',f): continue
        att=f.endswith(('.s','.S'))
        for line in open(os.path.join(root,f),errors='replace'):
            line=line.split(';')[0] if not att else line.split('#')[0]
            w=line.split()
            if not w: continue
            i=0
            if w[0].endswith(':'): i=1
            if i>=len(w): continue
            t=w[i].upper()
            if t in mn: c[t]+=1
            elif att and t[:-1] in mn and t[-1] in 'BWLQ': c[t[:-1]]+=1
for k,v in c.most_common(300): print(k,v)
