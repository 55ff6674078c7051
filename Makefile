# Thin wrappers: install what is missing, configure, build, then run, test, benchmark or fuzz.
BUILD       ?= build
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 30
ARCH        ?= $(shell dpkg --print-architecture)

.PHONY: all deps configure build run test bench fuzz demo screenshots package package-check lint-package clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

configure: deps $(BUILD)/build.ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-app.sh $(BUILD)/src/quillet $(ARGS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 300

bench: build
	@scripts/bench.sh $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) >/dev/null
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

demo: build
	@scripts/demo.sh $(BUILD)

screenshots: build
	@scripts/screenshots.sh $(BUILD)

# quillet_<version>_<arch>.deb; ARCH=arm64 cross-builds on amd64 and runs the result under qemu.
PACKAGE_BUILD = $(if $(filter $(ARCH),$(shell dpkg --print-architecture)),$(BUILD),$(BUILD)-$(ARCH))
package:
	@JOBS=$(JOBS) scripts/package.sh $(ARCH) $(PACKAGE_BUILD) $(BUILD)

# Installs the package into a clean Debian 12 root and runs it there.
package-check: package
	@scripts/check-package.sh $$(ls $(BUILD)/quillet_*_$(ARCH).deb)

# lintian over the package (ARCH=arm64: the cross-built one): no error, no warning.
lint-package: package
	@scripts/lint-package.sh $$(ls $(PACKAGE_BUILD)/quillet_*_$(ARCH).deb)

clean:
	rm -rf $(BUILD) $(BUILD)-arm64 $(FUZZ_BUILD)
