# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
GENERATOR  := -G Ninja
RUN_DIR    := $(BUILD)/release
TEST_DIR   := $(BUILD)/test
BENCH_DIR  := $(BUILD)/bench
PACKAGE_DIR := $(BUILD)/package
FUZZ_DIR   := $(BUILD)/fuzz
JOBS       ?= $(shell nproc)

.PHONY: deps run test build-release build-test package bench fuzz format tidy clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(RUN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAREST_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build-release
	@bash scripts/run.sh $(RUN_DIR)/bin

build-test: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DLUMAREST_SANITIZE=ON -DLUMAREST_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	bash scripts/test.sh $(TEST_DIR)

# A Debian package of the program, lmo and kivo for /usr: $(PACKAGE_DIR)/lumarest_<version>_<arch>.deb,
# built with Debian's flags (hardening; no build paths in the binaries).
BUILD_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PACKAGE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DLUMAREST_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(BUILD_FLAGS) CPPFLAGS) $$($(BUILD_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILD_FLAGS) LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$$($(BUILD_FLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DLUMAREST_TESTS=OFF -DLUMAREST_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash scripts/bench.sh $(BENCH_DIR)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAREST_TESTS=OFF -DLUMAREST_GUI=OFF -DLUMAREST_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# clang-tidy with the checks in .clang-tidy, over the test build's compile commands.
tidy: build-test
	bash scripts/tidy.sh $(TEST_DIR)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
