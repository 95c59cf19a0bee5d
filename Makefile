# Quick start: `make run` starts Zarn, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN ?= build-asan
FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 10
# The nested makes of cmake --build say nothing of the folders they enter.
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

.PHONY: all setup build run test test-plain test-asan fuzz bench install install-only uninstall deb clean

all: build

setup:
	@sh scripts/setup.sh

build: setup
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and its data: the tests are built by `make test`.
run: setup
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target zarn
	@$(BUILD)/zarn $(ARGS)

test: setup test-plain test-asan fuzz

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target runs for a bounded time from its seed corpus (if any),
# JOBS of them at a time; only the fuzz targets are built (one per
# tests/fuzz/fuzz_*.cpp).
FUZZERS = $(patsubst tests/fuzz/%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))
fuzz: setup
	@cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_FUZZ=ON -DZARN_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target $(FUZZERS)
	@sh scripts/run_fuzzers.sh $(FUZZ) $(FUZZ_SECONDS) $(JOBS)

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZARN_BENCH=ON -DZARN_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)

# `make install PREFIX=/usr/local DESTDIR=`: the program into $(PREFIX)/bin,
# its data into $(PREFIX)/share/zarn, the manual page into share/man/man1,
# the README and the examples into share/doc/zarn. What went where (DESTDIR
# included) is kept in $(MANIFEST), which `make uninstall` reads (cmake's
# own manifest leaves DESTDIR out, and another install rewrites it). `make install-only` installs what is built.
PREFIX ?= /usr/local
MANIFEST ?= $(BUILD)/make_install_manifest.txt
install: build
	@$(MAKE) install-only
install-only:
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip --component Unspecified
	@awk -v d="$(DESTDIR)" '{ print d $$0 }' $(BUILD)/install_manifest_Unspecified.txt >"$(MANIFEST)"

# `make uninstall`: removes every file of the last `make install` from
# $(BUILD), and the folders of Zarn's own that are left empty.
uninstall:
	@sh scripts/uninstall.sh "$(MANIFEST)"

# `make deb`: a Debian package (under /usr) in $(BUILD)/packages; install it
# with `sudo apt-get install ./$(BUILD)/packages/zarn_*.deb`.
deb: build
	cd $(BUILD) && cpack -G DEB -B packages >/dev/null
	@ls $(BUILD)/packages/*.deb

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) build-bench
