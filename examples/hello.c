/* hello.c - a small C program: compile with "gcc -c", link with GCC. */
#include <stdio.h>

static int square(int x) { return x * x; }

int main(void)
{
    puts("Hello, world");
    for (int i = 1; i <= 3; i++)
        printf("%d squared is %d\n", i, square(i));
    return 0;
}
