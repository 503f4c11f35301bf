# make run: install what is missing, build the editor alone and start it from the repository root.
# make test: install what is missing, build everything and run every test.
# make tsan: build the tests of the threaded layers with ThreadSanitizer in build-tsan and run them.
BUILD ?= build
WERROR ?= OFF
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build editor run test tsan bench clean

deps:
	@scripts/install-deps

# The benchmarks are built with everything, so that a change that breaks them fails the tests' build.
configure: deps
	@cmake -S . -B $(BUILD) -DDRAWLET_WERROR=$(WERROR) -DDRAWLET_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The editor's target alone: the tests and drawlet-cli wait for make test.
editor: configure
	@cmake --build $(BUILD) -j $(JOBS) --target drawlet

run: editor
	@exec $(BUILD)/src/drawlet

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The test programs whose code paints or writes files on several threads, by their folder under tests/.
TSAN_TESTS ?= platform/platform_tests render/render_tests render_cairo/render_cairo_tests tools/tools_tests app/app_tests \
	platform/qt/platform_qt_tests platform/qt/shell_qt_tests
# Each program runs whole, in its own folder as ctest runs it; any report fails it (exit code 66).
tsan: deps
	@cmake -S . -B build-tsan -DDRAWLET_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DDRAWLET_WERROR=$(WERROR) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(notdir $(TSAN_TESTS))
	@for t in $(TSAN_TESTS); do \
		echo "tsan: $$t"; \
		(cd build-tsan/tests/$$(dirname $$t) && \
		 TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp second_deadlock_stack=1" G_SLICE=always-malloc \
		 QT_QPA_PLATFORM=offscreen ./$$(basename $$t) --gtest_brief=1) || exit 1; \
	done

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
	@rm -rf $(BUILD) build-release build-tsan
