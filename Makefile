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
# `make` then `sudo make install` builds nothing as root: in a build tree that
# belongs to another user, root only installs what is built and hands the
# records the install writes back to the tree's owner, so that the user's next
# build or package finds nothing of root's in the tree.
.PHONY: install install-strip uninstall package

# install-strip, as the convention has it, installs the commands without their
# debugging information; the disk's programs are stripped either way.
install install-strip:
	@if [ "$$(id -u)" != 0 ] || [ "$$(stat -c %u $(BUILD) 2>/dev/null || echo 0)" = 0 ]; then \
	  $(MAKE) --no-print-directory build; \
	elif [ ! -d $(BUILD)/disk ]; then \
	  echo "Nothing is built in $(BUILD) yet: run make first (as yourself), then sudo make install."; exit 1; \
	fi
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)") $(if $(filter install-strip,$@),--strip)
	@if [ "$$(id -u)" = 0 ]; then \
	  for f in $(BUILD)/install_manifest.txt $(BUILD)/lexikant_installed_files.txt; do \
	    [ -e "$$f" ] && chown --reference=$(BUILD) "$$f"; \
	  done; true; \
	fi

uninstall:
	cmake -DRECORD=$(BUILD)/lexikant_installed_files.txt -P cmake/uninstall.cmake

# A Debian package of the same files, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB
