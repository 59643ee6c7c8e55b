# The two commands of the README, and the developer's targets.
#   make play       install what is missing, build, build the demo data, start the game
#   make test       the same set-up, then every test through CTest
#   make test-asan  the whole suite under address and undefined-behaviour sanitizers
#   make fuzz       every fuzz target for FUZZ_SECONDS (default 60) each (clang build)
#   make fuzz-ci    the same for 10 seconds each, as CI runs it
#   make bench      the benchmarks in a Release build, one table of ratios against plain SDL
#   make install    build, then install under PREFIX (default /usr/local), below DESTDIR if set
#   make package    build, then the Debian packages of the game and of the tool in this folder
#   make package-check  the packages, then their contents, dependencies and lintian's verdict
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 60
BENCH_MIN_TIME ?= 0.5
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build play test test-asan fuzz fuzz-ci bench install package \
  package-check clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

# Builds the engine, the tool and the demo data in $(BUILD)/game.
build: configure
	@cmake --build $(BUILD)

play: build
	@sh scripts/play.sh $(BUILD) $(ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2 --timeout 300

# Debug keeps the build short; the sanitizers stop at the first error (no recovery). Leaks
# inside system libraries are suppressed by tests/fuzz/lsan.supp, ours are not.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLARKSPUR_SANITIZE=ON \
	  -DLARKSPUR_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2 --timeout 600

fuzz: deps
	@sh scripts/install-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLARKSPUR_FUZZ=ON -DLARKSPUR_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD)
	@sh scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-ci:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

# A Release build of its own, so that the figures never come from a debug or sanitizer build.
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLARKSPUR_TESTS=OFF \
	  -DLARKSPUR_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD)
	@sh scripts/run-bench.sh $(BENCH_BUILD) $(BENCH_MIN_TIME)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The packaging tools are installed only here, so that `make test` stays lean.
package: build
	@sh scripts/install-deps.sh dpkg-dev
	@sh packaging/build-deb.sh $(BUILD) .

package-check: package
	@sh scripts/install-deps.sh lintian
	@sh packaging/check-deb.sh $(BUILD) larkspur_*.deb larkspur-tool_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) larkspur_*.deb larkspur-tool_*.deb
