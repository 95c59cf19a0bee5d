#!/usr/bin/env python3
"""Writes src/asmtools/c_keyword_data.h: the C name tables of the colouring,
the function worksheet and the jumps, as blank-padded entries sorted in byte
order. Each width leaves at least two blanks after the longest name, so a
longer word never matches on its first characters."""
import pathlib
import sys

CONTROL = "for if return sizeof switch while _Alignof _Generic _Static_assert alignof static_assert typeof"

KEYWORDS = """
auto break case char const continue default do double else enum extern float for goto if inline int
long register restrict return short signed sizeof static struct switch typedef union unsigned void
volatile while _Alignas _Alignof _Atomic _Bool _Complex _Generic _Imaginary _Noreturn _Static_assert
_Thread_local alignas alignof bool constexpr false nullptr static_assert thread_local true typeof
typeof_unqual _BitInt asm __asm__ __attribute__ __inline __inline__ __restrict __restrict__ __typeof__
__volatile__ __extension__
class delete friend namespace new operator private protected public template this virtual
"""

TYPES = """
int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t
int_least8_t int_least16_t int_least32_t int_least64_t uint_least8_t uint_least16_t uint_least32_t
uint_least64_t int_fast8_t int_fast16_t int_fast32_t int_fast64_t uint_fast8_t uint_fast16_t
uint_fast32_t uint_fast64_t intmax_t uintmax_t intptr_t uintptr_t
size_t ssize_t ptrdiff_t wchar_t max_align_t nullptr_t wint_t wctype_t wctrans_t mbstate_t char16_t
char32_t char8_t FILE fpos_t va_list jmp_buf sigjmp_buf sig_atomic_t time_t clock_t div_t ldiv_t lldiv_t
off_t pid_t uid_t gid_t mode_t dev_t ino_t nlink_t blksize_t blkcnt_t socklen_t clockid_t suseconds_t
locale_t fenv_t fexcept_t float_t double_t errno_t rsize_t imaxdiv_t pthread_t pthread_mutex_t
pthread_cond_t pthread_attr_t pthread_once_t pthread_key_t thrd_t mtx_t cnd_t tss_t once_flag
atomic_int atomic_uint atomic_long atomic_ulong atomic_bool atomic_flag atomic_size_t
"""

STRUCTURES = """
tm timespec timeval timezone stat dirent lconv sigaction sigevent itimerval rlimit rusage sockaddr
sockaddr_in sockaddr_in6 sockaddr_un sockaddr_storage in_addr in6_addr addrinfo hostent pollfd
termios winsize utsname passwd group iovec msghdr flock sched_param tms utimbuf option
"""

VARIABLES = "errno environ stdin stdout stderr optarg optind opterr optopt timezone daylight tzname program_invocation_name"

FUNCTIONS = """
abort abs acos acosf acosh acosl aligned_alloc asctime asin asinf asinh asinl assert at_quick_exit atan
atan2 atan2f atan2l atanf atanh atanl atexit atof atoi atol atoll bsearch btowc calloc cbrt ceil ceilf
ceill clearerr clock copysign cos cosf cosh coshf coshl cosl ctime difftime div erf erfc exit exp exp2
expf expl expm1 fabs fabsf fabsl fclose fdim feof ferror fflush fgetc fgetpos fgets fgetwc fgetws
floor floorf floorl fma fmax fmin fmod fmodf fmodl fopen fprintf fputc fputs fputwc fputws fread free
freopen frexp fscanf fseek fsetpos ftell fwide fwprintf fwrite fwscanf getc getchar getenv gets getwc
getwchar gmtime hypot ilogb isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct
isspace isupper iswalnum iswalpha iswblank iswcntrl iswdigit iswgraph iswlower iswprint iswpunct
iswspace iswupper iswxdigit isxdigit labs ldexp ldiv llabs lldiv llrint llround localeconv localtime
log log10 log1p log2 logb logf logl longjmp lrint lround malloc mblen mbrlen mbrtowc mbsinit mbsrtowcs
mbstowcs mbtowc memchr memcmp memcpy memmove memset mktime modf nan nearbyint nextafter perror pow powf
powl printf putc putchar puts putwc putwchar qsort quick_exit raise rand realloc remainder remove
remquo rename rewind rint round scalbn scanf setbuf setjmp setlocale setvbuf signal sin sinf sinh sinhf
sinhl sinl snprintf sprintf sqrt sqrtf sqrtl srand sscanf strcat strchr strcmp strcoll strcpy strcspn
strerror strftime strlen strncat strncmp strncpy strpbrk strrchr strspn strstr strtod strtof strtoimax
strtok strtol strtold strtoll strtoul strtoull strtoumax strxfrm swprintf swscanf system tan tanf tanh
tanhf tanhl tanl time timespec_get tmpfile tmpnam tolower toupper towlower towupper trunc ungetc
ungetwc va_arg va_copy va_end va_start vfprintf vfscanf vfwprintf vprintf vscanf vsnprintf vsprintf
vsscanf wcrtomb wcscat wcschr wcscmp wcscpy wcslen wcsncmp wcsncpy wcsrchr wcsstr wcstod wcstol
wcstombs wctob wctomb wmemchr wmemcmp wmemcpy wmemmove wmemset wprintf wscanf
access alarm chdir chmod chown close closedir creat dup dup2 execl execle execlp execv execve execvp
_exit fchmod fcntl fdopen fileno fork fstat fsync ftruncate getcwd getline getopt getpid getppid
isatty kill link lseek lstat mkdir mmap munmap nanosleep open opendir pipe poll pread pwrite read
readdir readlink rmdir select sleep stat strdup strndup strnlen symlink sysconf unlink usleep wait
waitpid write
"""


def table(name, words, comment):
    ws = sorted(set(words.split()), key=lambda w: w.encode())
    width = max(len(w) for w in ws) + 2
    out = [f"// {comment}", f"// {len(ws)} entries of {width} characters.", f"inline constexpr char {name}Names[] ="]
    line = "   "
    for w in ws:
        item = ' "' + w.ljust(width) + '"'
        if len(line) + len(item) > 100:
            out.append(line)
            line = "   "
        line += item
    out.append(line + ";")
    out.append(f"inline constexpr int {name}Count = {len(ws)};")
    out.append(f"inline constexpr int {name}Width = {width};")
    return "\n".join(out) + "\n"


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parts = [
        "// The C name tables as fixed-width, blank-padded entries, each sorted in byte\n"
        "// order for binary search. Written by scripts/c_tables/gen_c_keyword_data.py.\n"
        "#pragma once\n\nnamespace asmtools::data {\n",
        table("kCControl", CONTROL, "Names that, followed by \"(\", call no function."),
        table("kCKeyword", KEYWORDS, "C keywords (C11, C17 and C23), the compilers' own words, and C++'s."),
        table("kCType", TYPES, "Type names of the standard and POSIX headers."),
        table("kCStructure", STRUCTURES, "Structure tags of the standard and POSIX headers."),
        table("kCVariable", VARIABLES, "Variables of the standard and POSIX headers."),
        table("kCFunction", FUNCTIONS, "Functions and function-like macros of the standard and POSIX libraries."),
        "}  // namespace asmtools::data\n",
    ]
    target = root / "src/asmtools/c_keyword_data.h"
    target.write_text("\n".join(parts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
