# The commands a new user runs. Each one installs what is missing, configures
# and builds before it does its job.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# Warnings are errors in CI (CI=true), plain warnings on a desk.
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-asan bench fuzz format clean

all: build

deps:
	@bash scripts/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# The main job on the bundled example: every member of the data file composed
# into the sheet of business cards, one PDF page per sheet.
run: build
	@$(BUILD)/bin/varda paginate examples/cards/cards.svg --data examples/cards/members.csv \
	  -o $(BUILD)/cards.pdf
	@echo "The cards are in $(BUILD)/cards.pdf"

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The same tests built with the address and undefined-behaviour sanitizers.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARDA_SANITIZE=ON \
	  -DVARDA_BENCH=OFF -DVARDA_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) -- --no-print-directory
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash bench/run.sh $(BUILD)

# libFuzzer targets of every reader of outside input (clang), then each run
# for FUZZ_SECONDS on its seed corpus: bench/fuzz.sh prints runs and coverage.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVARDA_BENCH=OFF -DVARDA_SANITIZE=ON -DVARDA_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets -- --no-print-directory
	@bash bench/fuzz.sh build-fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.c' '*.h' '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
