// Writes Zarn's x86-64 keyword tables and the operand-form list of the
// modern opcode reference from the instruction library capstone (Debian's
// libcapstone-dev): every mnemonic and register name capstone knows, and for
// each mnemonic its extension and operand forms as capstone decodes them
// over a sweep of the opcode maps (legacy, 0F, 0F38, 0F3A, VEX and EVEX).
// The directives of the assemblers are no instructions, so they are listed
// here. Run by generate.sh; the output files are kept in the repository.
#include <capstone/capstone.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const char* const kDirectives[] = {
    // nasm and yasm
    "BITS", "USE16", "USE32", "USE64", "DEFAULT", "REL", "ABS", "SECTION", "SEGMENT", "ABSOLUTE",
    "EXTERN", "GLOBAL", "COMMON", "STATIC", "REQUIRED", "CPU", "FLOAT", "ORG", "ALIGN", "ALIGNB",
    "SECTALIGN", "STRUC", "ENDSTRUC", "ISTRUC", "IEND", "AT", "TIMES", "INCBIN", "EQU", "WRT",
    "RESB", "RESW", "RESD", "RESQ", "REST", "RESO", "RESY", "RESZ", "DB", "DW", "DD", "DQ", "DT",
    "DO", "DY", "DZ", "SEG", "NOSPLIT", "STRICT", "GROUP", "UPPERCASE", "IMPORT", "EXPORT",
    "SAFESEH", "OSABI", "DEBUG", "ELF", "EXEC", "NOEXEC", "ALLOC", "NOALLOC", "WRITE", "NOWRITE",
    "PROGBITS", "NOBITS", "TLS", "__?SECT?__",
    "%MACRO", "%ENDMACRO", "%IMACRO", "%DEFINE", "%XDEFINE", "%IDEFINE", "%IXDEFINE", "%UNDEF",
    "%ASSIGN", "%IASSIGN", "%IF", "%IFDEF", "%IFNDEF", "%IFIDN", "%IFIDNI", "%IFNIDN", "%IFMACRO",
    "%IFCTX", "%IFNUM", "%IFSTR", "%IFID", "%IFTOKEN", "%IFEMPTY", "%IFENV", "%ELIF", "%ELIFDEF",
    "%ELIFNDEF", "%ELSE", "%ENDIF", "%INCLUDE", "%REP", "%ENDREP", "%EXITREP", "%ROTATE",
    "%STRLEN", "%SUBSTR", "%STRCAT", "%ERROR", "%WARNING", "%FATAL", "%LINE", "%PUSH", "%POP",
    "%REPL", "%LOCAL", "%STACKSIZE", "%ARG", "%USE", "%PATHSEARCH", "%DEPEND", "%CLEAR",
    "%UNMACRO", "%UNIMACRO", "%DEFSTR", "%DEFTOK", "%PRAGMA", "%EXITMACRO", "%RMACRO", "%IRMACRO",
    // fasm
    "FORMAT", "ENTRY", "INCLUDE", "MACRO", "LOCAL", "FIX", "DEFINE", "RESTORE", "IF", "ELSE", "END",
    "REPEAT", "WHILE", "BREAK", "MATCH", "IRP", "IRPS", "IRPV", "RB", "RW", "RD", "RQ", "RT", "RP",
    "RF", "DF", "DP", "FILE", "VIRTUAL", "DISPLAY", "EXTRN", "PUBLIC", "LABEL", "READABLE",
    "WRITEABLE", "EXECUTABLE", "LOAD", "STORE", "POSTPONE", "PURGE", "RESTRUC", "FORWARD",
    "REVERSE", "COMMON", "EQUATE",
    // GNU as
    ".TEXT", ".DATA", ".BSS", ".SECTION", ".GLOBL", ".GLOBAL", ".TYPE", ".SIZE", ".ALIGN",
    ".P2ALIGN", ".BALIGN", ".BALIGNW", ".BALIGNL", ".P2ALIGNW", ".P2ALIGNL", ".BYTE", ".WORD",
    ".SHORT", ".LONG", ".INT", ".QUAD", ".OCTA", ".ASCII", ".ASCIZ", ".STRING", ".STRING8",
    ".STRING16", ".ZERO", ".SKIP", ".SPACE", ".FILL", ".EQU", ".SET", ".EQUIV", ".EQV", ".MACRO",
    ".ENDM", ".EXITM", ".REPT", ".IRP", ".IRPC", ".ENDR", ".IF", ".IFDEF", ".IFNDEF", ".IFB",
    ".IFNB", ".IFC", ".IFNC", ".IFEQ", ".IFNE", ".IFEQS", ".IFNES", ".IFGE", ".IFGT", ".IFLE",
    ".IFLT", ".ELSE", ".ELSEIF", ".ENDIF", ".INCLUDE", ".INCBIN", ".INTEL_SYNTAX", ".ATT_SYNTAX",
    ".CODE16", ".CODE32", ".CODE64", ".CODE16GCC", ".FILE", ".LOC", ".CFI_STARTPROC",
    ".CFI_ENDPROC", ".CFI_DEF_CFA", ".CFI_DEF_CFA_OFFSET", ".CFI_DEF_CFA_REGISTER",
    ".CFI_ADJUST_CFA_OFFSET", ".CFI_OFFSET", ".CFI_REL_OFFSET", ".CFI_RESTORE",
    ".CFI_REMEMBER_STATE", ".CFI_RESTORE_STATE", ".CFI_SAME_VALUE", ".CFI_UNDEFINED",
    ".CFI_REGISTER", ".CFI_ESCAPE", ".CFI_SIGNAL_FRAME", ".CFI_SECTIONS", ".CFI_PERSONALITY",
    ".CFI_LSDA", ".CFI_RETURN_COLUMN", ".LOCAL", ".COMM", ".LCOMM", ".WEAK", ".WEAKREF",
    ".HIDDEN", ".PROTECTED", ".INTERNAL", ".IDENT", ".PUSHSECTION", ".POPSECTION", ".PREVIOUS",
    ".SUBSECTION", ".FLOAT", ".DOUBLE", ".SINGLE", ".HWORD", ".2BYTE", ".4BYTE", ".8BYTE",
    ".SLEB128", ".ULEB128", ".ORG", ".END", ".ERR", ".ERROR", ".WARNING", ".PRINT", ".NOPS",
    ".RELOC", ".SYMVER", ".ALTMACRO", ".NOALTMACRO", ".PURGEM", ".ARCH", ".RODATA", ".LINE",
    ".LIST", ".NOLIST", ".TITLE", ".SBTTL", ".PSIZE", ".EJECT", ".VERSION", ".FUNC", ".ENDFUNC",
    ".STABS", ".STABN", ".STABD", ".DEF", ".ENDEF", ".SCL", ".VAL", ".TAG", ".DIM", ".SECREL32",
    ".SEH_PROC", ".SEH_ENDPROC", ".SEH_PUSHREG", ".SEH_STACKALLOC", ".SEH_SETFRAME",
    ".SEH_SAVEREG", ".SEH_SAVEXMM", ".SEH_PUSHFRAME", ".SEH_ENDPROLOGUE", ".SEH_HANDLER",
    ".TFLOAT", ".DC", ".DCB", ".DS", ".LINKONCE", ".ABORT", ".FAIL", ".IFNOTDEF", ".MRI",
};

// The extension a decoded instruction belongs to: its first group that
// names an instruction set.
std::string extensionOf(csh h, const cs_detail* d) {
    std::string best;
    for (int i = 0; i < d->groups_count; ++i) {
        const unsigned g = d->groups[i];
        if (g < 128 || g == X86_GRP_MODE32 || g == X86_GRP_MODE64 || g == X86_GRP_16BITMODE ||
            g == X86_GRP_NOT64BITMODE || g == X86_GRP_VLX || g == X86_GRP_NOVLX)
            continue;
        const std::string name = upper(cs_group_name(h, g));
        if (best.empty() || (best == "AVX512" && name != "AVX512")) best = name == "AVX512" ? name : name;
        if (!best.empty() && best != "AVX512") break;
    }
    return best;
}

// "qword ptr [rcx]" -> "m64", "xmm3" -> "xmm", "0x11" -> "imm".
std::string operandForm(csh h, const cs_x86_op& op) {
    switch (op.type) {
    case X86_OP_REG: {
        std::string r = cs_reg_name(h, op.reg);
        if (r.rfind("xmm", 0) == 0) return "xmm";
        if (r.rfind("ymm", 0) == 0) return "ymm";
        if (r.rfind("zmm", 0) == 0) return "zmm";
        if (r.rfind("mm", 0) == 0) return "mm";
        if (r[0] == 'k' && r.size() == 2) return "k";
        if (r.rfind("st", 0) == 0) return r == "st(0)" ? "st0" : "st(i)";
        if (r.rfind("cr", 0) == 0) return "cr";
        if (r.rfind("dr", 0) == 0) return "dr";
        if (r.rfind("bnd", 0) == 0) return "bnd";
        if (r == "cs" || r == "ds" || r == "es" || r == "fs" || r == "gs" || r == "ss") return "sreg";
        return "r" + std::to_string(op.size * 8);
    }
    case X86_OP_IMM: return "imm" + std::to_string(op.size * 8);
    case X86_OP_MEM: return op.size ? "m" + std::to_string(op.size * 8) : "m";
    default: return "?";
    }
}

struct Info {
    std::set<std::string> extensions;
    std::set<std::string> forms;
};

void sweep(csh h, std::map<std::string, Info>& infos, bool legacyOnly) {
    cs_insn* insn = cs_malloc(h);
    std::vector<std::uint8_t> code;
    auto decode = [&](const std::vector<std::uint8_t>& prefix) {
        code = prefix;
        for (int i = 0; i < 8; ++i) code.push_back(0x01);
        const std::uint8_t* p = code.data();
        size_t size = code.size();
        uint64_t addr = 0x1000;
        if (!cs_disasm_iter(h, &p, &size, &addr, insn)) return;
        Info& info = infos[upper(insn->mnemonic)];
        if (const std::string e = extensionOf(h, insn->detail); !e.empty() && info.extensions.size() < 4)
            info.extensions.insert(e);
        std::string form;
        const cs_x86& x = insn->detail->x86;
        for (int i = 0; i < x.op_count; ++i) {
            if (i) form += ", ";
            form += operandForm(h, x.operands[i]);
        }
        if (info.forms.size() < 12) info.forms.insert(form);
    };
    std::vector<int> modrms;
    for (int reg = 0; reg < 8; ++reg) {
        modrms.push_back(reg << 3 | 1);  // [rcx]
        for (int rm = 0; rm < 8; ++rm) modrms.push_back(0xC0 | reg << 3 | rm);
    }
    std::vector<std::vector<std::uint8_t>> legacyPrefixes = {{}, {0x66}, {0xF2}, {0xF3}};
    if (!legacyOnly) legacyPrefixes.insert(legacyPrefixes.end(), {{0x48}, {0x66, 0x48}, {0xF3, 0x48}, {0xF2, 0x48}});
    const std::vector<std::vector<std::uint8_t>> maps = {{}, {0x0F}, {0x0F, 0x38}, {0x0F, 0x3A}};
    for (const auto& pre : legacyPrefixes)
        for (const auto& map : maps)
            for (int op = 0; op < 256; ++op)
                for (const int m : modrms) {
                    std::vector<std::uint8_t> b = pre;
                    b.insert(b.end(), map.begin(), map.end());
                    b.push_back(static_cast<std::uint8_t>(op));
                    b.push_back(static_cast<std::uint8_t>(m));
                    decode(b);
                }
    if (legacyOnly) {
        cs_free(insn, 1);
        return;
    }
    // VEX: C4 RXBmmmmm WvvvvLpp (vvvv = 1110: register 1, or 1111: none)
    for (int v = 0; v < 2; ++v)
    for (int mm = 1; mm <= 3; ++mm)
        for (int w = 0; w < 2; ++w)
            for (int l = 0; l < 2; ++l)
                for (int pp = 0; pp < 4; ++pp)
                    for (int op = 0; op < 256; ++op)
                        for (const int m : modrms) {
                            decode({0xC4, static_cast<std::uint8_t>(0xE0 | mm),
                                    static_cast<std::uint8_t>(w << 7 | 0x70 | v << 3 | l << 2 | pp),
                                    static_cast<std::uint8_t>(op), static_cast<std::uint8_t>(m)});
                        }
    // EVEX: 62 RXBR'00mm Wvvvv1pp zL'Lbv'aaa
    for (int mm = 1; mm <= 3; ++mm)
        for (int w = 0; w < 2; ++w)
            for (int ll = 0; ll < 3; ++ll)
                for (int pp = 0; pp < 4; ++pp)
                    for (int op = 0; op < 256; ++op)
                        for (const int m : modrms) {
                            decode({0x62, static_cast<std::uint8_t>(0xF0 | mm),
                                    static_cast<std::uint8_t>(w << 7 | 0x74 | pp),
                                    static_cast<std::uint8_t>(ll << 5 | 0x08 | 0x01),
                                    static_cast<std::uint8_t>(op), static_cast<std::uint8_t>(m)});
                        }
    cs_free(insn, 1);
}

void writeTable(std::ostream& out, const char* name, const std::vector<std::string>& items, const char* what) {
    out << "// " << items.size() << " " << what << ", sorted in byte order.\n";
    out << "inline constexpr std::string_view " << name << "[] = {\n";
    std::string line = "   ";
    for (const std::string& s : items) {
        const std::string entry = " \"" + s + "\",";
        if (line.size() + entry.size() > 100) {
            out << line << "\n";
            line = "   ";
        }
        line += entry;
    }
    out << line << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate KEYWORD_HEADER OPERAND_FORMS_FILE\n";
        return 2;
    }
    csh h;
    if (cs_open(CS_ARCH_X86, CS_MODE_64, &h) != CS_ERR_OK) {
        std::cerr << "capstone: cannot open x86-64\n";
        return 1;
    }
    cs_option(h, CS_OPT_DETAIL, CS_OPT_ON);
    int major = 0, minor = 0;
    cs_version(&major, &minor);

    std::set<std::string> mnemonics, registers, directives;
    for (unsigned id = 1; id < X86_INS_ENDING; ++id)
        if (const char* n = cs_insn_name(h, id)) mnemonics.insert(upper(n));
    for (unsigned id = 1; id < X86_REG_ENDING; ++id)
        if (const char* n = cs_reg_name(h, id)) registers.insert(upper(n));
    // Names capstone writes with parentheses, and forms the assemblers accept as well.
    for (int i = 0; i < 8; ++i) {
        registers.insert("ST" + std::to_string(i));
        registers.insert("ST(" + std::to_string(i) + ")");
        registers.insert("BND" + std::to_string(i));
    }
    for (int i = 0; i < 16; ++i) {
        registers.insert("CR" + std::to_string(i));
        registers.insert("DR" + std::to_string(i));
    }
    for (int i = 16; i < 32; ++i) {
        registers.insert("XMM" + std::to_string(i));
        registers.insert("YMM" + std::to_string(i));
        registers.insert("ZMM" + std::to_string(i));
    }
    // The other names of the condition codes that the assemblers accept.
    for (const char* head : {"J", "CMOV", "SET"})
        for (const char* cc : {"Z", "NZ", "C", "NC", "NAE", "NB", "NA", "NBE", "PE", "PO", "NGE", "NL", "NG", "NLE"})
            mnemonics.insert(std::string(head) + cc);
    registers.insert("ST");
    registers.insert("EIP");
    registers.insert("IP");
    for (const char* d : kDirectives) directives.insert(d);

    std::map<std::string, Info> infos;
    sweep(h, infos, false);
    // Instructions that 64-bit mode no longer has (AAA, PUSHA, ...).
    csh h32;
    if (cs_open(CS_ARCH_X86, CS_MODE_32, &h32) == CS_ERR_OK) {
        cs_option(h32, CS_OPT_DETAIL, CS_OPT_ON);
        sweep(h32, infos, true);
        cs_close(&h32);
    }

    std::ofstream header(argv[1]);
    header << "// x86-64 names for the colouring and the source tools, written by\n"
              "// scripts/x86_tables/generate.sh from capstone "
           << major << "." << minor
           << " (Debian's libcapstone-dev):\n"
              "// every mnemonic and register name the library knows for x86-64; the\n"
              "// assemblers' directives (nasm, yasm, fasm, GNU as) are listed by the\n"
              "// generator. Do not edit; run the generator again.\n"
              "#pragma once\n#include <string_view>\n\nnamespace asmtools::data {\n\n";
    writeTable(header, "kX86Mnemonics", {mnemonics.begin(), mnemonics.end()}, "mnemonics");
    writeTable(header, "kX86Registers", {registers.begin(), registers.end()}, "registers");
    writeTable(header, "kX86Directives", {directives.begin(), directives.end()}, "directives");
    header << "}  // namespace asmtools::data\n";

    std::ofstream forms(argv[2]);
    forms << "; Extensions and operand forms of the x86-64 mnemonics, written by\n"
             "; scripts/x86_tables/generate.sh from capstone "
          << major << "." << minor
          << " (Debian's libcapstone-dev) by decoding\n"
             "; the opcode maps. One line per mnemonic: NAME|EXTENSION|FORM;FORM;...\n";
    for (const std::string& m : mnemonics) {
        const auto it = infos.find(m);
        std::string ext;
        if (it != infos.end())
            for (const std::string& e : it->second.extensions) ext += (ext.empty() ? "" : "/") + e;
        std::string list;
        if (it != infos.end())
            for (const std::string& f : it->second.forms) {
                if (!list.empty()) list += ";";
                list += f.empty() ? "-" : f;
            }
        forms << m << "|" << ext << "|" << list << "\n";
    }
    cs_close(&h);
    return 0;
}
