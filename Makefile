# make run: install what is missing, build the editor alone and start it from the repository root.
# make test: install what is missing, build everything and run every test.
BUILD ?= build
WERROR ?= OFF
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build editor run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DDRAWLET_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The editor's target alone: the tests and drawlet-cli wait for make test.
editor: configure
	@cmake --build $(BUILD) -j $(JOBS) --target drawlet

run: editor
	@exec $(BUILD)/src/drawlet

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DDRAWLET_BENCH=ON >/dev/null
	@cmake --build build-release -j $(JOBS) --target drawlet_bench_io drawlet_bench_render drawlet_bench_tools drawlet_bench_panels drawlet_bench_history drawlet_bench_interactions drawlet-cli
	@build-release/bench/drawlet_bench_io
	@build-release/bench/drawlet_bench_render
	@build-release/bench/drawlet_bench_tools
	@build-release/bench/drawlet_bench_panels
	@build-release/bench/drawlet_bench_history
	@build-release/bench/drawlet_bench_interactions

clean:
	@rm -rf $(BUILD) build-release
