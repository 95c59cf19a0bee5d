// The assembly keyword tables as fixed-width, blank-padded entries without
// terminators, so a lookup compares a fixed number of characters.
#pragma once

namespace asmtools::data {

// Operation codes, numbered from 0 in this order; the pipelining table
// uses the same numbers.
// 291 entries of 8 characters.
inline constexpr char kOpcodeNames[] =
    "AAA     " "AAD     " "AAM     " "AAS     " "ADC     " "ADD     " "AND     " "ARPL    "
    "BSF     " "BSR     " "BT      " "BTC     " "BTR     " "BTS     " "BOUND   " "BSWAP   "
    "CBW     " "CDQ     " "CMP     " "CMPS    " "CMPSB   " "CMPSW   " "CMPSD   " "CWD     "
    "CWDE    " "CALL    " "CLC     " "CLD     " "CLI     " "CLTS    " "CMC     " "CMPXCHG "
    "CPUID   " "DAA     " "DAS     " "DEC     " "DIV     " "ENTER   " "ESC     " "FABS    "
    "FADD    " "FADDP   " "FBLD    " "FBSTP   " "FCHS    " "FCLEX   " "FNCLEX  " "FCOM    "
    "FCOMP   " "FCOMPP  " "FCOS    " "FDECSTP " "FDISI   " "FNDISI  " "FDIV    " "FDIVP   "
    "FDIVR   " "FDIVRP  " "FENI    " "FNENI   " "FFREE   " "FIADD   " "FICOM   " "FICOMP  "
    "FIDIV   " "FIDIVR  " "FILD    " "FIMUL   " "FINCSTP " "FINIT   " "FNINIT  " "FIST    "
    "FISTP   " "FISUB   " "FISUBR  " "FLD     " "FLDCW   " "FLDENV  " "FLDLG2  " "FLDLN2  "
    "FLDL2E  " "FLDL2T  " "FLDPI   " "FLDZ    " "FLD1    " "FMUL    " "FMULP   " "FNOP    "
    "FPATAN  " "FPREM   " "FPTAN   " "FRNDINT " "FRSTOR  " "FSAVE   " "FNSAVE  " "FSCALE  "
    "FSETPM  " "FSIN    " "FSINCOS " "FSQRT   " "FST     " "FSTCW   " "FNSTCW  " "FSTENV  "
    "FNSTENV " "FSTP    " "FSTSW   " "FNSTSW  " "FSUB    " "FSUBP   " "FSUBR   " "FSUBRP  "
    "FTST    " "FUCOM   " "FUCOMP  " "FUCOMPP " "FWAIT   " "FXAM    " "FXCH    " "FXTRACT "
    "FYL2X   " "FYL2XP1 " "F2XM1   " "HLT     " "IN      " "INS     " "IDIV    " "IMUL    "
    "INC     " "INT     " "INTO    " "IRET    " "INVD    " "INVLPG  " "JA      " "JNBE    "
    "JAE     " "JNB     " "JB      " "JNAE    " "JBE     " "JNA     " "JE      " "JZ      "
    "JNE     " "JNZ     " "JG      " "JNLE    " "JGE     " "JNL     " "JL      " "JNGE    "
    "JLE     " "JNG     " "JC      " "JNC     " "JNO     " "JNP     " "JPO     " "JNS     "
    "JO      " "JP      " "JPE     " "JS      " "JCXZ    " "JECXZ   " "JCXNZ   " "JMP     "
    "JMPF    " "LDS     " "LES     " "LEA     " "LFS     " "LGS     " "LSS     " "LODS    "
    "LODSB   " "LODSW   " "LODSD   " "LEAVE   " "LOOP    " "LOOPE   " "LOOPZ   " "LOOPNE  "
    "LOOPNZ  " "LOOPW   " "LOOPWE  " "LOOPWNE " "LOOPD   " "LOOPDE  " "LOOPDNE " "LAHF    "
    "LAR     " "LGDT    " "LIDT    " "LLDT    " "LMSW    " "LOCK    " "LSL     " "LTR     "
    "MOV     " "MOVSB   " "MOVSW   " "MOVSD   " "MOVSX   " "MOVZX   " "MUL     " "MOVS    "
    "NEG     " "NOT     " "NOP     " "OUT     " "OUTS    " "OUTSB   " "OUTSW   " "OR      "
    "POP     " "POPA    " "POPAD   " "POPF    " "PUSH    " "PUSHA   " "PUSHAD  " "PUSHF   "
    "PUSHFD  " "POPFD   " "RDMSR   " "RDTSC   " "REP     " "REPZ    " "REPNZ   " "RCL     "
    "RCR     " "ROL     " "ROR     " "RET     " "RETF    " "RETN    " "REPE    " "REPNE   "
    "STOS    " "STOSB   " "STOSW   " "STOSD   " "SAL     " "SHL     " "SAR     " "SBB     "
    "SCAS    " "SCASB   " "SCASW   " "SHLD    " "SHR     " "SHRD    " "SUB     " "SAHF    "
    "SGDT    " "SIDT    " "SLDT    " "SMSW    " "STC     " "STD     " "STI     " "STR     "
    "SETNE   " "SETE    " "SETO    " "SETNO   " "SETB    " "SETAE   " "SETZ    " "SETNZ   "
    "SETBE   " "SETA    " "SETS    " "SETNS   " "SETPE   " "SETPO   " "SETL    " "SETGE   "
    "SETLE   " "SETG    " "TEST    " "VERR    " "VERW    " "WAIT    " "WBINVD  " "XCHG    "
    "XLAT    " "XOR     " "XADD    ";
// Must match the number of entries above: 36 rows of 8 and a last row of 3 make 291. The numbers
// run from 0 to 290, with ADD as 5, MOV as 200 and XADD as 290. An entry put in the middle shifts
// every number after it, and the pipelining table would have to shift with it. Other names for one
// instruction have numbers of their own, such as JE 142 and JZ 143.
inline constexpr int kOpcodeCount = 291;
// Entry n starts at character n * 8, so MOV begins at 1600, and the names take 2328 characters
// before the literal's closing zero. The longest names, such as CMPXCHG, have seven letters, so
// each entry ends in at least one blank. That blank tells a name from a longer one that begins
// with it, as with CMP and CMPS. The order is not strictly alphabetical (BTS comes before BOUND),
// so a binary search would miss names.
inline constexpr int kOpcodeWidth = 8;

// Assembler directives, grouped by first character; "=" last, outside every group.
// 171 entries of 12 characters.
inline constexpr char kDirectiveNames[] =
    "ALIGN       " "ARG         " "ASSUME      " "CATSTR      " "CODESEG     "
    "COMM        " "COMMENT     " "CONST       " "DATASEG     " "DB          "
    "DW          " "DD          " "DF          " "DUP         " "DOSSEG      "
    "DQ          " "DT          " "DP          " "DISPLAY     " "ELSE        "
    "ELSEIF      " "ELSEIF1     " "ELSEIF2     " "ELSEIFB     " "ELSEIFDEF   "
    "ELSEIFDIF   " "ELSEIFE     " "ELSEIFIDN   " "ELSEIFNB    " "ELSEIFNDEF  "
    "END         " "ENDIF       " "ENDM        " "ENDP        " "ENDS        "
    "EQU         " "EVEN        " "EXITM       " "EXTRN       " "EMUL        "
    "ERR         " "ERRIF       " "ERRIF1      " "ERRIF2      " "ERRIFB      "
    "ERRIFDEF    " "ERRIFDIFI   " "ERRIFE      " "ERRIFIDN    " "ERRIFNB     "
    "ERRIFNDEF   " "EVENDATA    " "GROUP       " "GLOBAL      " "IDEAL       "
    "IF          " "IF1         " "IF2         " "IFB         " "IFDEF       "
    "IFDIF       " "IFDIFI      " "IFE         " "IFIDN       " "IFIDNI      "
    "IFNB        " "IFNDEF      " "INCLUDE     " "INCLUDELIB  " "INSTR       "
    "IRP         " "IRPC        " "JUMPS       " "LABEL       " "LOCAL       "
    "LOCALS      " "MACRO       " "MASM        " "MODEL       " "NAME        "
    "NOEMUL      " "NOLOCALS    " "NOJUMPS     " "NOSMART     " "ORG         "
    "PAGE        " "PARA        " "PROC        " "PUBLIC      " "PUBLICDLL   "
    "PURGE       " "P186        " "P286        " "P286N       " "P286P       "
    "P287        " "P386        " "P386N       " "P386P       " "P387        "
    "P486        " "P486P       " "P486N       " "P8086       " "P8087       "
    "QUIRKS      " "RADIX       " "RECORD      " "REPT        " "SEGMENT     "
    "SIZESTR     " "SMART       " "STRUC       " "SUBSTR      " "SUBTTL      "
    "STACK       " "TITLE       " "UNION       " "UDATASEG    " "UFARDATA    "
    "USES        " "WARN        " "%LIST       " "%OUT        " ".186        "
    ".286        " ".286P       " ".287        " ".386        " ".386P       "
    ".486        " ".486P       " ".387        " ".8086       " ".8087       "
    ".ALPHA      " ".CODE       " ".CONST      " ".CREF       " ".DATA       "
    ".DATA?      " ".ERR        " ".ERR1       " ".ERR2       " ".ERRB       "
    ".ERRDEF     " ".ERRDIF     " ".ERRDIFI    " ".ERRE       " ".ERRIDN     "
    ".ERRIDNI    " ".ERRNB      " ".ERRNDEF    " ".ERRNZ      " ".FARDATA    "
    ".FARDATA?   " ".LALL       " ".LFCOND     " ".LIST       " ".MODEL      "
    ".MSFLOAT    " ".RADIX      " ".SALL       " ".SEQ        " ".SFCOND     "
    ".STACK      " ".TFCOND     " ".XALL       " ".XCREF      " ".XLIST      "
    "=           ";
// 34 rows of 5 and the single "=" make 171. The groups are unbroken runs: D takes entries 8 to 18,
// E takes 19 to 51, and the names with a leading dot take 124 to 169. A new directive has to go
// inside the run of its first character, and this count has to grow with it. Inside a run the
// order is loose, with DW before DD.
inline constexpr int kDirectiveCount = 171;
// Entry n starts at character n * 12, which puts "=" at 2040 of 2052. The longest names, such as
// INCLUDELIB, have ten characters, so each entry ends in at least two blanks. A comparison over
// the full width keeps INCLUDE and INCLUDELIB apart at the eighth character. The leading dot or
// percent sign is part of the name: MODEL and .MODEL are separate entries, 78 and 159.
inline constexpr int kDirectiveWidth = 12;

// Mnemonics that transfer control to a label.
// 46 entries of 8 characters.
inline constexpr char kJumpCallNames[] =
    "CALL    " "JA      " "JNBE    " "JAE     " "JNB     " "JB      " "JNAE    " "JBE     "
    "JNA     " "JE      " "JZ      " "JNE     " "JNZ     " "JG      " "JNLE    " "JGE     "
    "JNL     " "JL      " "JNGE    " "JLE     " "JNG     " "JC      " "JNC     " "JNO     "
    "JNP     " "JPO     " "JNS     " "JO      " "JP      " "JPE     " "JS      " "JCXZ    "
    "JECXZ   " "JCXNZ   " "JMP     " "LOOP    " "LOOPE   " "LOOPZ   " "LOOPNE  " "LOOPNZ  "
    "LOOPW   " "LOOPWE  " "LOOPWNE " "LOOPD   " "LOOPDE  " "LOOPDNE ";
// Five rows of 8 and one of 6 make 46. A position in this list is not an operation code number:
// CALL is 0 here and 25 in kOpcodeNames, JA is 1 here and 134 there. Each name here is also in the
// opcode table, but not the other way round: JMPF and the RET forms stand only there.
inline constexpr int kJumpCallCount = 46;
// Equal to kOpcodeWidth, so a word padded to eight characters for one table can be compared with
// the other as it is. Entry n starts at n * 8, which puts JMP, entry 34, at character 272. The
// longest names, LOOPWNE and LOOPDNE, have seven letters and still keep a closing blank, so LOOP
// does not match LOOPE.
inline constexpr int kJumpCallWidth = 8;

}  // namespace asmtools::data
