# The two commands of the README: `make run` and `make test`. Everything else is for developers.
BUILD     ?= build
TYPE      ?= Release
JOBS      ?= $(shell nproc)
ARCHIVE   ?=
PREFIX    ?= $(HOME)/.local
DESTDIR   ?=
# ON turns every compiler warning into an error; make test (and so CI) builds that way.
WERROR    ?= OFF

.PHONY: run test deps deps-run deps-install configure build sanitize tsan fuzz bench install uninstall deb clean

# What each goal needs installed: running, installing (manual pages, the package), or the
# whole suite with its oracles.
deps:
	@./scripts/install-deps test
deps-run:
	@./scripts/install-deps run
deps-install:
	@./scripts/install-deps install

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" -DTARVIL_WERROR=$(WERROR) >/dev/null

configure: deps
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program (and the engines and information file beside it).
run: deps-run
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target tarvil
	@$(BUILD)/bin/tarvil $(ARCHIVE)

# Every test: the suite in the release build, then again under the sanitizers; both builds
# with warnings as errors.
test: WERROR = ON
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize WERROR=$(WERROR)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder (the fuzz targets already run sanitized in the release suite).
sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVIL_SANITIZE=ON -DTARVIL_BUILD_BENCH=OFF -DTARVIL_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) -LE fuzz

# The engine tests under ThreadSanitizer, in their own build folder: the engines are the
# code that runs threads of its own. Every program of the tests/engine_* folders is built
# (target engine_tests) and run, from the list the build writes (engine-tests.txt).
tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIL_TSAN=ON -DTARVIL_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target engine_tests
	@cd build-tsan && for t in $$(cat engine-tests.txt); do \
	  echo "== $${t##*/}"; TZ=UTC TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $$t --gtest_brief=1 || exit 1; \
	done

# Installs under $(PREFIX) (~/.local by default; make install PREFIX=/usr/local as root for
# every user), staged below $(DESTDIR) when it is set. Each install into a prefix adds to
# that prefix's manifest, which make uninstall PREFIX=... reads.
install: deps-install
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target installed-files
	@DESTDIR="$(DESTDIR)" ./scripts/install "$(BUILD)" "$(PREFIX)"

# Removes what every install into $(PREFIX) wrote, and the folders they made that are left empty.
uninstall:
	@./scripts/uninstall "$(PREFIX)"

# A Debian package, installing under /usr, built in build-deb with Debian's hardening flags.
deb: deps-install
	@JOBS=$(JOBS) ./scripts/make-deb build-deb

# The libFuzzer targets, built with clang in build-fuzz, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 120
fuzz: deps
	@./scripts/run-fuzz $(FUZZ_SECONDS) $(CURDIR)/build-fuzz

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-deb build-tsan
