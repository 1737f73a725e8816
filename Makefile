# The two set-up commands: `make run` plays the game, `make test` passes the tests.
# Both install what is missing first, so they work on a fresh machine.
PRESET ?= ci
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=

.PHONY: run test build deps configure bench fuzz clean package web

deps:
	./scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/rollchain $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

package: build
	cmake --build $(BUILD) --target package

bench: build
	$(BUILD)/bench/rollchain_bench

fuzz: deps
	cmake --preset fuzz && cmake --build build/fuzz -j $(JOBS)

# The browser build (build/web/): see scripts/web/build.sh.
web: deps
	./scripts/web/build.sh

clean:
	rm -rf build
