# The two commands of the README, and the developer's targets.
#   make play       install what is missing, build, build the demo data, start the game
#   make test       the same set-up, then every test through CTest
#   make test-asan  the whole suite under address and undefined-behaviour sanitizers
#   make fuzz       every fuzz target for FUZZ_SECONDS (default 60) each
#   make bench      the benchmarks, with ratios against plain SDL
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: all deps configure build play test test-asan fuzz fuzz-ci bench clean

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

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLARKSPUR_SANITIZE=ON \
	  -DLARKSPUR_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2 --timeout 600

fuzz: deps
	@sh scripts/install-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLARKSPUR_FUZZ=ON -DLARKSPUR_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD)
	@sh scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@sh scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
