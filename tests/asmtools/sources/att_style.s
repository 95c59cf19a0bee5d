# GNU as functions in AT&T syntax in the style of a C library: a tail
# call, an alias, an exit system call, numeric local labels, and one that
# runs off its end. Written for the source tools' tests.
.text
.global wrap
.type wrap,@function
wrap:
	mov %rdi,%rsi
	mov $39,%eax
	syscall
	jmp finish

.global alias_name
.type alias_name,@function
alias_name:
.global finish
.type finish,@function
finish:
	test %rax,%rax
	jnz 1f
	xor %eax,%eax
1:	ret

.global quit
.type quit,@function
quit:
	mov $60,%eax
	syscall

.global loop_back
.type loop_back,@function
loop_back:
2:	dec %rdi
	jnz 2b
	movl $1,%eax
