# Lumarids: the two set-up commands are `make play` and `make test`.
TEST_PRESET := $(if $(filter true,$(CI)),ci,asan)
JOBS ?= $(shell nproc)

.PHONY: play test bench build deps format clean assets-preview play-java package fuzz soak web web-test gallery test-arm64

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	./build/bin/lumarids $(ARGS)

# The same game in the Java desktop host (host/java), which loads build/lib/liblumarids.so.
play-java: build
	LUM_RESOURCES=$(CURDIR)/build/res java -Djava.library.path=$(CURDIR)/build/lib \
	  -jar build/lib/lumarids-host.jar $(ARGS)

test: deps
	cmake --preset $(TEST_PRESET)
	cmake --build --preset $(TEST_PRESET) -j $(JOBS)
	ctest --preset $(TEST_PRESET) -j $(JOBS)

# Contact sheets of every generated image, one PNG per sheet group, for review.
assets-preview: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target assetgen
	./build/bin/assetgen --preview build/assets-preview

# The Debian package of the desktop game (build/package/), installed into a scratch root and
# checked there.
package: build
	cd build && cpack -G DEB
	bash scripts/check-install.sh --deb build/package/lumarids_$$(sed -n 's/^project(Lumarids VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_$$(dpkg --print-architecture).deb

# libFuzzer on every file reader (tests/fuzz), FUZZ_SECONDS each, from the seed corpus.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets assets
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

# Generated levels of the five types played by the sanitizer-built simulator for SOAK_MINUTES.
SOAK_MINUTES ?= 10
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target lumarids-sim assets
	python3 scripts/fuzz-levels.py soak --minutes $(SOAK_MINUTES) --sim build/asan/bin/lumarids-sim --out build/soak

# The browser build in build/web/ (serve it with: python3 -m http.server -d build/web 8000).
web: deps
	bash scripts/web/build.sh

# The browser build played in Chromium; screenshots in build/web-test/.
web-test: web
	bash scripts/web/install-tools.sh --browser
	bash scripts/web/browser-test.sh

# Every screen at every frame shape, as PNGs in build/gallery/, for review.
gallery: deps
	bash scripts/gallery.sh

# The engine, the game and the headless tests built for arm64 and run under qemu, and the
# simulator's reports compared across the two CPUs. Installs what it needs (multiarch); not
# part of `make test`: it takes much longer.
test-arm64:
	JOBS=$(JOBS) bash scripts/test-arm64.sh

bench: build
	bash scripts/run-benchmarks.sh

format:
	find src host tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
