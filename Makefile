# Quick start: `make run` starts Zarn, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN ?= build-asan
FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 10

.PHONY: all setup build run test test-plain test-asan fuzz bench install deb clean

all: build

setup:
	@sh scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/zarn $(ARGS)

test: setup test-plain test-asan fuzz

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target runs for a bounded time from its seed corpus (if any).
fuzz: setup
	@cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_FUZZ=ON -DZARN_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@set -e; for f in $(FUZZ)/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  n=$$(basename $$f); corpus=tests/fuzz/corpus/$$n; \
	  mkdir -p $(FUZZ)/corpus/$$n; \
	  echo "fuzz: $$n for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
	      $(FUZZ)/corpus/$$n $$( [ -d $$corpus ] && echo $$corpus ) >$(FUZZ)/$$n.log 2>&1 \
	    || { tail -n 40 $(FUZZ)/$$n.log; exit 1; }; \
	done

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZARN_BENCH=ON -DZARN_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)

# `make install PREFIX=/usr/local DESTDIR=`: the program into $(PREFIX)/bin,
# its data into $(PREFIX)/share/zarn, the manual page into share/man/man1.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# `make deb`: a Debian package (under /usr) in $(BUILD)/packages.
deb: build
	cd $(BUILD) && cpack -G DEB -B packages >/dev/null
	@ls $(BUILD)/packages/*.deb

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) build-bench
