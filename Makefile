# The two commands of the README: `make run` and `make test`. Everything else is for developers.
BUILD     ?= build
TYPE      ?= Release
JOBS      ?= $(shell nproc)
ARCHIVE   ?=
PREFIX    ?= $(HOME)/.local

.PHONY: run test deps configure build sanitize fuzz bench install uninstall clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/tarvil $(ARCHIVE)

# Every test: the suite in the release build, then again under the sanitizers.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder (the fuzz targets already run sanitized in the release suite).
sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVIL_SANITIZE=ON -DTARVIL_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE fuzz

# Installs under $(PREFIX) (set when the build folder is configured; ~/.local by default).
# The list of what was written is kept apart from install_manifest.txt, which any later
# cmake --install from this build folder (the install test's, say) overwrites.
install: build
	@cmake --install $(BUILD)
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

# Removes exactly the files the last install wrote.
uninstall:
	@if [ -f $(BUILD)/installed-files.txt ]; then m=$(BUILD)/installed-files.txt; else m=$(BUILD)/install_manifest.txt; fi; \
	  ./scripts/uninstall "$$m" && rm -f "$$m"

# The libFuzzer targets, built with clang in build-fuzz, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 120
fuzz: deps
	@./scripts/run-fuzz $(FUZZ_SECONDS) $(CURDIR)/build-fuzz

clean:
	rm -rf $(BUILD) build-asan build-fuzz
