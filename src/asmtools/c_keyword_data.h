// The C name tables as fixed-width, blank-padded entries, each sorted in byte
// order for binary search. Written by scripts/c_tables/gen_c_keyword_data.py.
#pragma once

namespace asmtools::data {

// Names that, followed by "(", call no function.
// 12 entries of 16 characters.
inline constexpr char kCControlNames[] =
    "_Alignof        " "_Generic        " "_Static_assert  " "alignof         " "for             "
    "if              " "return          " "sizeof          " "static_assert   " "switch          "
    "typeof          " "while           ";
// Entries have no separator, so entry i begins at i * 16 and only this count tells where the table
// ends. Twelve entries make 192 characters; the literal's terminating null is a 193rd and belongs
// to no entry. A name added without raising the count pushes the last one, while, out of the
// counted range.
inline constexpr int kCControlCount = 12;
// The longest name, _Static_assert with 14 characters, plus two blanks. A blank therefore ends
// each entry, and a name can be cut at the first one: entry 5 starts at 5 * 16 = 80 and reads "if"
// with 14 blanks. All twelve names also stand in the keyword table below, so one that is renamed
// or removed has to be changed in both.
inline constexpr int kCControlWidth = 16;

// C keywords (C11, C17 and C23), the compilers' own words, and C++'s.
// 78 entries of 16 characters.
inline constexpr char kCKeywordNames[] =
    "_Alignas        " "_Alignof        " "_Atomic         " "_BitInt         " "_Bool           "
    "_Complex        " "_Generic        " "_Imaginary      " "_Noreturn       " "_Static_assert  "
    "_Thread_local   " "__asm__         " "__attribute__   " "__extension__   " "__inline        "
    "__inline__      " "__restrict      " "__restrict__    " "__typeof__      " "__volatile__    "
    "alignas         " "alignof         " "asm             " "auto            " "bool            "
    "break           " "case            " "char            " "class           " "const           "
    "constexpr       " "continue        " "default         " "delete          " "do              "
    "double          " "else            " "enum            " "extern          " "false           "
    "float           " "for             " "friend          " "goto            " "if              "
    "inline          " "int             " "long            " "namespace       " "new             "
    "nullptr         " "operator        " "private         " "protected       " "public          "
    "register        " "restrict        " "return          " "short           " "signed          "
    "sizeof          " "static          " "static_assert   " "struct          " "switch          "
    "template        " "this            " "thread_local    " "true            " "typedef         "
    "typeof          " "typeof_unqual   " "union           " "unsigned        " "virtual         "
    "void            " "volatile        " "while           ";
// Byte order puts capitals before the underscore and the underscore before small letters, so
// _Thread_local stands ahead of __asm__, and __volatile__ ahead of alignas. A name entered out of
// this order can make a binary search miss it or its neighbours. With 78 entries such a search
// needs at most seven comparisons.
inline constexpr int kCKeywordCount = 78;
// The padding takes part in the order. A blank sorts below letters, digits and the underscore, so
// a short name comes before the longer ones that begin with it: do before double, __inline before
// __inline__, typeof before typeof_unqual. The width equals that of the control names but is a
// constant of its own; a longer keyword would mean padding these 78 entries again and leaving the
// other table alone.
inline constexpr int kCKeywordWidth = 16;

// Type names of the standard and POSIX headers.
// 91 entries of 17 characters.
inline constexpr char kCTypeNames[] =
    "FILE             " "atomic_bool      " "atomic_flag      " "atomic_int       "
    "atomic_long      " "atomic_size_t    " "atomic_uint      " "atomic_ulong     "
    "blkcnt_t         " "blksize_t        " "char16_t         " "char32_t         "
    "char8_t          " "clock_t          " "clockid_t        " "cnd_t            "
    "dev_t            " "div_t            " "double_t         " "errno_t          "
    "fenv_t           " "fexcept_t        " "float_t          " "fpos_t           "
    "gid_t            " "imaxdiv_t        " "ino_t            " "int16_t          "
    "int32_t          " "int64_t          " "int8_t           " "int_fast16_t     "
    "int_fast32_t     " "int_fast64_t     " "int_fast8_t      " "int_least16_t    "
    "int_least32_t    " "int_least64_t    " "int_least8_t     " "intmax_t         "
    "intptr_t         " "jmp_buf          " "ldiv_t           " "lldiv_t          "
    "locale_t         " "max_align_t      " "mbstate_t        " "mode_t           "
    "mtx_t            " "nlink_t          " "nullptr_t        " "off_t            "
    "once_flag        " "pid_t            " "pthread_attr_t   " "pthread_cond_t   "
    "pthread_key_t    " "pthread_mutex_t  " "pthread_once_t   " "pthread_t        "
    "ptrdiff_t        " "rsize_t          " "sig_atomic_t     " "sigjmp_buf       "
    "size_t           " "socklen_t        " "ssize_t          " "suseconds_t      "
    "thrd_t           " "time_t           " "tss_t            " "uid_t            "
    "uint16_t         " "uint32_t         " "uint64_t         " "uint8_t          "
    "uint_fast16_t    " "uint_fast32_t    " "uint_fast64_t    " "uint_fast8_t     "
    "uint_least16_t   " "uint_least32_t   " "uint_least64_t   " "uint_least8_t    "
    "uintmax_t        " "uintptr_t        " "va_list          " "wchar_t          "
    "wctrans_t        " "wctype_t         " "wint_t           ";
// Digits are ordered as characters, not by their value: int16_t, int32_t, int64_t and then int8_t,
// and likewise char16_t before char8_t. They also sort below the underscore, which puts int8_t
// before int_fast16_t. FILE comes first because it is the one name here that begins with a
// capital.
inline constexpr int kCTypeCount = 91;
// The longest name, pthread_mutex_t with 15 characters, plus two blanks. The tables differ in
// width, so each must be read with its own: size_t is entry 64 and starts at 64 * 17 = 1088, while
// a step of 16 would land at 1024, in the middle of ptrdiff_t, and read on from "iff_t".
inline constexpr int kCTypeWidth = 17;

// Structure tags of the standard and POSIX headers.
// 34 entries of 18 characters.
inline constexpr char kCStructureNames[] =
    "addrinfo          " "dirent            " "flock             " "group             "
    "hostent           " "in6_addr          " "in_addr           " "iovec             "
    "itimerval         " "lconv             " "msghdr            " "option            "
    "passwd            " "pollfd            " "rlimit            " "rusage            "
    "sched_param       " "sigaction         " "sigevent          " "sockaddr          "
    "sockaddr_in       " "sockaddr_in6      " "sockaddr_storage  " "sockaddr_un       "
    "stat              " "termios           " "timespec          " "timeval           "
    "timezone          " "tm                " "tms               " "utimbuf           "
    "utsname           " "winsize           ";
// The tags stand without the word struct, so a bare word can belong to more than one table: stat
// is also among the functions and timezone among the variables. Code that looks a word up in
// several tables has to settle which answer wins. The 34 entries take 34 * 18 = 612 characters.
inline constexpr int kCStructureCount = 34;
// The longest tag, sockaddr_storage with 16 characters, plus two blanks. A match has to take in
// the blank after the name, not just its letters: sockaddr is also the beginning of sockaddr_in,
// sockaddr_in6, sockaddr_storage and sockaddr_un, and only the padding tells the five apart.
inline constexpr int kCStructureWidth = 18;

// Variables of the standard and POSIX headers.
// 13 entries of 25 characters.
inline constexpr char kCVariableNames[] =
    "daylight                 " "environ                  " "errno                    "
    "optarg                   " "opterr                   " "optind                   "
    "optopt                   " "program_invocation_name  " "stderr                   "
    "stdin                    " "stdout                   " "timezone                 "
    "tzname                   ";
// The last entry, tzname, starts at 12 * 25 = 300 and ends the text at 325. A count one too high
// would make entry 13 start on the literal's terminating null and reach 24 bytes beyond the array,
// so the count may not be raised before the string has grown.
inline constexpr int kCVariableCount = 13;
// One name sets this width: program_invocation_name has 23 characters, and two blanks follow it.
// The next longest, daylight and timezone, have 8, so most of the table is padding. That is the
// price of fixed steps, which let a search reach an entry by multiplication instead of reading
// through those before it.
inline constexpr int kCVariableWidth = 25;

// Functions and function-like macros of the standard and POSIX libraries.
// 348 entries of 15 characters.
inline constexpr char kCFunctionNames[] =
    "_exit          " "abort          " "abs            " "access         " "acos           "
    "acosf          " "acosh          " "acosl          " "alarm          " "aligned_alloc  "
    "asctime        " "asin           " "asinf          " "asinh          " "asinl          "
    "assert         " "at_quick_exit  " "atan           " "atan2          " "atan2f         "
    "atan2l         " "atanf          " "atanh          " "atanl          " "atexit         "
    "atof           " "atoi           " "atol           " "atoll          " "bsearch        "
    "btowc          " "calloc         " "cbrt           " "ceil           " "ceilf          "
    "ceill          " "chdir          " "chmod          " "chown          " "clearerr       "
    "clock          " "close          " "closedir       " "copysign       " "cos            "
    "cosf           " "cosh           " "coshf          " "coshl          " "cosl           "
    "creat          " "ctime          " "difftime       " "div            " "dup            "
    "dup2           " "erf            " "erfc           " "execl          " "execle         "
    "execlp         " "execv          " "execve         " "execvp         " "exit           "
    "exp            " "exp2           " "expf           " "expl           " "expm1          "
    "fabs           " "fabsf          " "fabsl          " "fchmod         " "fclose         "
    "fcntl          " "fdim           " "fdopen         " "feof           " "ferror         "
    "fflush         " "fgetc          " "fgetpos        " "fgets          " "fgetwc         "
    "fgetws         " "fileno         " "floor          " "floorf         " "floorl         "
    "fma            " "fmax           " "fmin           " "fmod           " "fmodf          "
    "fmodl          " "fopen          " "fork           " "fprintf        " "fputc          "
    "fputs          " "fputwc         " "fputws         " "fread          " "free           "
    "freopen        " "frexp          " "fscanf         " "fseek          " "fsetpos        "
    "fstat          " "fsync          " "ftell          " "ftruncate      " "fwide          "
    "fwprintf       " "fwrite         " "fwscanf        " "getc           " "getchar        "
    "getcwd         " "getenv         " "getline        " "getopt         " "getpid         "
    "getppid        " "gets           " "getwc          " "getwchar       " "gmtime         "
    "hypot          " "ilogb          " "isalnum        " "isalpha        " "isatty         "
    "isblank        " "iscntrl        " "isdigit        " "isgraph        " "islower        "
    "isprint        " "ispunct        " "isspace        " "isupper        " "iswalnum       "
    "iswalpha       " "iswblank       " "iswcntrl       " "iswdigit       " "iswgraph       "
    "iswlower       " "iswprint       " "iswpunct       " "iswspace       " "iswupper       "
    "iswxdigit      " "isxdigit       " "kill           " "labs           " "ldexp          "
    "ldiv           " "link           " "llabs          " "lldiv          " "llrint         "
    "llround        " "localeconv     " "localtime      " "log            " "log10          "
    "log1p          " "log2           " "logb           " "logf           " "logl           "
    "longjmp        " "lrint          " "lround         " "lseek          " "lstat          "
    "malloc         " "mblen          " "mbrlen         " "mbrtowc        " "mbsinit        "
    "mbsrtowcs      " "mbstowcs       " "mbtowc         " "memchr         " "memcmp         "
    "memcpy         " "memmove        " "memset         " "mkdir          " "mktime         "
    "mmap           " "modf           " "munmap         " "nan            " "nanosleep      "
    "nearbyint      " "nextafter      " "open           " "opendir        " "perror         "
    "pipe           " "poll           " "pow            " "powf           " "powl           "
    "pread          " "printf         " "putc           " "putchar        " "puts           "
    "putwc          " "putwchar       " "pwrite         " "qsort          " "quick_exit     "
    "raise          " "rand           " "read           " "readdir        " "readlink       "
    "realloc        " "remainder      " "remove         " "remquo         " "rename         "
    "rewind         " "rint           " "rmdir          " "round          " "scalbn         "
    "scanf          " "select         " "setbuf         " "setjmp         " "setlocale      "
    "setvbuf        " "signal         " "sin            " "sinf           " "sinh           "
    "sinhf          " "sinhl          " "sinl           " "sleep          " "snprintf       "
    "sprintf        " "sqrt           " "sqrtf          " "sqrtl          " "srand          "
    "sscanf         " "stat           " "strcat         " "strchr         " "strcmp         "
    "strcoll        " "strcpy         " "strcspn        " "strdup         " "strerror       "
    "strftime       " "strlen         " "strncat        " "strncmp        " "strncpy        "
    "strndup        " "strnlen        " "strpbrk        " "strrchr        " "strspn         "
    "strstr         " "strtod         " "strtof         " "strtoimax      " "strtok         "
    "strtol         " "strtold        " "strtoll        " "strtoul        " "strtoull       "
    "strtoumax      " "strxfrm        " "swprintf       " "swscanf        " "symlink        "
    "sysconf        " "system         " "tan            " "tanf           " "tanh           "
    "tanhf          " "tanhl          " "tanl           " "time           " "timespec_get   "
    "tmpfile        " "tmpnam         " "tolower        " "toupper        " "towlower       "
    "towupper       " "trunc          " "ungetc         " "ungetwc        " "unlink         "
    "usleep         " "va_arg         " "va_copy        " "va_end         " "va_start       "
    "vfprintf       " "vfscanf        " "vfwprintf      " "vprintf        " "vscanf         "
    "vsnprintf      " "vsprintf       " "vsscanf        " "wait           " "waitpid        "
    "wcrtomb        " "wcscat         " "wcschr         " "wcscmp         " "wcscpy         "
    "wcslen         " "wcsncmp        " "wcsncpy        " "wcsrchr        " "wcsstr         "
    "wcstod         " "wcstol         " "wcstombs       " "wctob          " "wctomb         "
    "wmemchr        " "wmemcmp        " "wmemcpy        " "wmemmove       " "wmemset        "
    "wprintf        " "write          " "wscanf         ";
// A binary search over 348 entries needs at most nine comparisons. The entries fill 348 * 15 =
// 5220 characters, and with the terminating null the array has 5221, so its size must stay count *
// width + 1. New names go in by byte order, digits before letters: log, log10, log1p, log2, logb.
inline constexpr int kCFunctionCount = 348;
// The longest names, aligned_alloc and at_quick_exit with 13 characters, plus two blanks. A name
// of 14 would still fit with one blank behind it. One of 15 would fill its field, and cutting it
// at the first blank would then run into the next entry, so it calls for a greater width and new
// padding throughout.
inline constexpr int kCFunctionWidth = 15;

}  // namespace asmtools::data
