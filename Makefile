# The two commands of the README. Both install what they need first.
BUILD ?= build
.PHONY: test demo bench soak fuzz build setup configure format clean package

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD)

# The programs the tests start log into the build tree, not into the user's own logs.
test: build
	@cd $(BUILD) && XDG_STATE_HOME="$$PWD/test-state" ctest --output-on-failure --timeout 300 -j2

demo: build
	@scripts/demo $(BUILD)

bench: build
	@for b in $(BUILD)/bench-bin/*; do $$b || exit 1; done

# The station on its simulators for MINUTES (default 30), a tuning every 2 s: each program's
# memory slope.
MINUTES ?= 30
soak: build
	@$(BUILD)/soak $(MINUTES)

# The Debian packages (CPack): korvel (the programs, their data, desktop entries, icons and
# manual pages) and korvel-tools (the simulators and the link peer).
package: build
	@cd $(BUILD) && cpack -G DEB | grep -o '[^ ]*\.deb' | sed 's|^|package: |'

fuzz: setup
	@tests/fuzz/run-fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
