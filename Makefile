# The README's commands. Each one installs what it needs first.
PRESET ?= default
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: setup configure build test play bench asan install clean

setup:
	scripts/setup

configure: setup
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

play: build
	build/$(PRESET)/apps/crosswise $(ARGS)

bench: build
	build/$(PRESET)/bench/cw_bench $(ARGS)

# The game, the tools, their data, the desktop entry and the icon under $(PREFIX).
install: build
	cmake --install build/$(PRESET) --prefix $(PREFIX)

asan:
	$(MAKE) test PRESET=asan

# The libFuzzer targets, each run for FUZZ_SECONDS (default 60); needs clang, which only this
# installs. Not part of `make test`.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz:
	scripts/setup fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz

clean:
	rm -rf build
