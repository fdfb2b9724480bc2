# Quick start: `make run` builds and starts qf300; `make test` builds and runs every test headless
# with AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
RUN_BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_GEN := -G Ninja

.PHONY: deps deps-test deps-bench run build test test-build bench format clean

# What building and running need; the tests and the benchmarks add their own tools.
deps:
	@bash cmake/install-deps.sh run

deps-test:
	@bash cmake/install-deps.sh test

deps-bench:
	@bash cmake/install-deps.sh bench

build: deps
	cmake -S . -B $(RUN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_TESTS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS)

run: build
	$(RUN_BUILD)/bin/qf300

test-build: deps-test
	cmake -S . -B $(TEST_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQF_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

# One X server around the whole run: unit tests use Qt's offscreen platform, the tests of the
# real binaries use this server.
test: test-build
	bash cmake/run-tests.sh $(TEST_BUILD) $(JOBS) $(ARGS)

bench: deps-bench
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQF_TESTS=OFF -DQF_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@echo "Benchmarks are in build-bench/bench/; run them by hand."

format:
	find platform document sound shell view editor tools "Installation Program" worder app tests bench \
	    -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(RUN_BUILD) $(TEST_BUILD) build-bench
