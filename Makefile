# Plain driver around CMake: `make` builds everything and the distribution disk,
# `make test` runs every test, `make run` starts the trainer on a working copy.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test run install-run clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The working copy keeps the user's vocabulary: VOKABEL.DAT is copied only when
# it is missing there, everything else is refreshed from the disk.
run: build
	@sh cmake/fill_run_dir.sh $(BUILD)/disk $(BUILD)/run
	cd $(BUILD)/run && ./LEXIKANT.EXE

clean:
	rm -rf $(BUILD)

# Installation: `make install PREFIX=/usr DESTDIR=/tmp/stage` as usual.
# Without PREFIX the configured CMAKE_INSTALL_PREFIX holds (/usr/local unless
# set). The uninstall removes exactly what the last install wrote, DESTDIR
# included, as the install recorded it.
.PHONY: install uninstall package

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

uninstall:
	cmake --build $(BUILD) --target uninstall

# A Debian package of the same files, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB
