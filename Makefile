# Plain driver around CMake. `make run` builds the programs and the disk and
# starts the trainer on a working copy, `make test` builds everything and runs
# every test, `make` builds everything there are libraries for. Each first
# installs the Debian packages it still lacks (cmake/ensure_packages.sh).
BUILD ?= build
RUN ?= run
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra CMake settings, e.g. CMAKE_FLAGS=-DLEXIKANT_WERROR=ON as CI uses.
CMAKE_FLAGS ?=
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

.PHONY: all build test run clean

all: build

build:
	@sh cmake/ensure_packages.sh build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test:
	@sh cmake/ensure_packages.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The working copy lies outside the build tree, so that neither a rebuild nor
# `make clean` can reach the user's words. VOKABEL.DAT is copied only when it
# is missing there, everything else is refreshed from the disk.
run:
	@sh cmake/ensure_packages.sh build
	@sh cmake/keep_words.sh $(BUILD) $(RUN)
	$(CONFIGURE)
	cmake --build $(BUILD) --target disk -j $(JOBS)
	@sh cmake/fill_run_dir.sh $(BUILD)/disk $(RUN)
	cd $(RUN) && ./LEXIKANT.EXE

clean:
	@sh cmake/keep_words.sh $(BUILD) $(RUN)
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
