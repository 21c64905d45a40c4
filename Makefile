# Korvane: convenience wrapper around CMake.
#   make        build the runnable game folder build/game
#   make run    install what is missing, build, start the game
#   make test   install what is missing, build, run every test
#   make bench  build and run the benchmarks
#   make smoke  start the real game under a virtual display and leave it from the menu,
#               the same installed (make install into a temporary folder) and from the .deb
#   make measure  the real game's processor and memory use under a virtual display, beside a minimal SDL2 program
#   make install  install into PREFIX (default /usr/local; DESTDIR honoured)
#   make package  build the Debian package korvane_*.deb in the build folder
#   make fuzz   fuzz the file readers and play with libFuzzer (SECONDS=60 each by default,
#               FUZZ_JOBS=n targets at once)
#   make web        build the web version in build-web/ (emscripten; see README)
#   make web-serve  build it and serve it on http://127.0.0.1:8080/ (PORT=N for another)
#   make web-test   build it and play it in headless Chromium, with its figures
#   make windows       cross-build the Windows version in build-windows/ and its zip (mingw-w64; see README)
#   make windows-test  build it with its unit tests and play it under wine

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all build configure deps run test bench smoke measure fuzz clean install package web web-serve web-test \
        windows windows-test

all: build

# The build folder is configured afresh when it has none yet or when
# CMAKE_FLAGS differ from the ones it was made with (kept in .make-flags).
same = $(and $(findstring x$(1)x,x$(2)x),$(findstring x$(2)x,x$(1)x))
FLAGS_FILE = $(BUILD)/.make-flags
MADE_WITH = $(strip $(if $(wildcard $(FLAGS_FILE)),$(file <$(FLAGS_FILE))))
RECONFIGURE = $(if $(wildcard $(BUILD)/CMakeCache.txt),$(if $(call same,$(MADE_WITH),$(strip $(CMAKE_FLAGS))),,yes),yes)

configure:
	@if [ -n "$(RECONFIGURE)" ]; then \
	  cmake --fresh -S . -B $(BUILD) $(CMAKE_FLAGS) && \
	  printf '%s\n' '$(subst ','\'',$(strip $(CMAKE_FLAGS)))' > $(FLAGS_FILE); fi

build: configure
	cmake --build $(BUILD) -j$(JOBS)

deps:
	@scripts/install-deps

run: deps build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "Korvane needs a graphical session; the game is built in $(BUILD)/game."; \
	  exit 1; \
	fi
	@cd $(BUILD)/game && ./korvane || { \
	  echo "make run: the game could not start (see above and $(BUILD)/game/Korvane.log)."; exit 1; }

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps build
	@if [ -x $(BUILD)/bench/korvane_bench ]; then $(BUILD)/bench/korvane_bench; else echo "no benchmark built"; fi

measure: deps build
	@scripts/measure-game $(BUILD)

smoke: deps build
	@if [ -x scripts/smoke ]; then scripts/smoke $(BUILD); else echo "no smoke test yet"; fi
	@scripts/smoke-installed $(BUILD)
	@scripts/package-check $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cd $(BUILD) && cpack -G DEB

fuzz:
	@if [ -x scripts/fuzz ]; then scripts/fuzz $(or $(SECONDS),60); else echo "no fuzz targets yet"; fi

clean:
	rm -rf $(BUILD)

# ---------------------------------------------------------------- web version
WEB_BUILD ?= build-web
WEB_DIR := $(abspath $(WEB_BUILD))
WEB_ENV := NODE_PATH=/usr/share/nodejs

web: deps build
	@JOBS=$(JOBS) scripts/web-deps $(WEB_DIR)
	@if [ ! -f $(WEB_DIR)/cmake/CMakeCache.txt ]; then \
	  $(WEB_ENV) emcmake cmake -S web -B $(WEB_DIR)/cmake -DKORVANE_SDL2_PREFIX=$(WEB_DIR)/sdl2 \
	    -DKORVANE_WEB_OUT=$(WEB_DIR) >/dev/null; fi
	$(WEB_ENV) cmake --build $(WEB_DIR)/cmake -j$(JOBS)
	@scripts/web-pack $(BUILD)/game $(BUILD)/tools/korvane-glyphs/korvane-glyphs $(WEB_DIR)

web-serve: web
	web/serve.py --dir $(WEB_DIR)/site --port $(or $(PORT),8080)

web-test: web
	@scripts/web-test $(BUILD) $(WEB_DIR)

# ---------------------------------------------------------------- Windows version
WIN_BUILD ?= build-windows
WIN_DIR := $(abspath $(WIN_BUILD))
KORVANE_VERSION := $(shell sed -n 's/^set(CPACK_PACKAGE_VERSION \(.*\))$$/\1/p' cmake/Install.cmake)
WIN_ZIP := $(WIN_DIR)/korvane-$(KORVANE_VERSION)-windows-x64.zip
WIN_CONFIGURE = cmake -S windows -B $(WIN_DIR)/cmake -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/windows/toolchain-mingw64.cmake \
  -DKORVANE_SDL2_PREFIX=$(WIN_DIR)/sdl2 -DKORVANE_WINDOWS_OUT=$(WIN_DIR)/game -DKORVANE_ICON=$(WIN_DIR)/korvane.ico
WIN_ICON_PNG = $(BUILD)/game/kvn-graphics/korvane-icon-128.png

windows: deps build
	@JOBS=$(JOBS) scripts/windows-deps $(WIN_DIR)
	@if [ ! -f $(WIN_DIR)/korvane.ico ] || [ $(WIN_ICON_PNG) -nt $(WIN_DIR)/korvane.ico ]; then \
	  convert $(WIN_ICON_PNG) -define icon:auto-resize=128,48,32,16 $(WIN_DIR)/korvane.ico; fi
	@if [ ! -f $(WIN_DIR)/cmake/CMakeCache.txt ]; then $(WIN_CONFIGURE) >/dev/null; fi
	cmake --build $(WIN_DIR)/cmake -j$(JOBS) --target korvane korvane-check korvane-play korvane-gen
	@scripts/windows-pack $(BUILD)/game $(BUILD)/tools/korvane-glyphs/korvane-glyphs $(WIN_DIR)/game $(WIN_ZIP)

windows-test: windows
	@JOBS=$(JOBS) scripts/windows-deps $(WIN_DIR) --tests
	@$(WIN_CONFIGURE) -DKORVANE_GTEST_PREFIX=$(WIN_DIR)/googletest -DKORVANE_LINUX_GAME_DIR=$(abspath $(BUILD))/game \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
	cmake --build $(WIN_DIR)/cmake -j$(JOBS) --target korvane_tests
	@scripts/windows-test $(BUILD) $(WIN_DIR) $(WIN_ZIP)
