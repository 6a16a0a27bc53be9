# Spiralux: the two commands a user needs are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = settings_line render_options clipboard bmp_framing film_file bmp_file join_frames location_file palette_file
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
# Compiler warnings are errors (as in CI); WERROR=OFF builds anyway.
WERROR     ?= ON

# Debian packages the build, the program and the tests need.
PACKAGES = cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
           qt6-base-dev libgl-dev xvfb xauth imagemagick xclip xdotool x11-utils file openbox wmctrl locales clang \
           clang-format libmpfr-dev libgmp-dev libpng-dev libgif-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg parallel \
           shared-mime-info

# A decimal-comma locale: the tests show that numbers in settings lines read and
# write the same whatever the user's language.
TEST_LOCALE = de_DE.UTF-8

# The tree's sources laid out by .clang-format; format-check fails on any that are not.
.PHONY: format format-check
format: deps
	tools/format/format.sh

format-check: deps
	tools/format/format.sh --check

.PHONY: deps build build-asan build-tsan run test test-release test-quick test-asan tsan bench fuzz install mutate clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi
	@if ! locale -a 2>/dev/null | grep -qix '$(subst UTF-8,utf8,$(TEST_LOCALE))'; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Generating the $(TEST_LOCALE) locale"; \
	    if grep -q '^# *$(TEST_LOCALE) UTF-8' /etc/locale.gen; then \
	      sed -i 's/^# *$(TEST_LOCALE) UTF-8/$(TEST_LOCALE) UTF-8/' /etc/locale.gen; \
	    elif ! grep -q '^$(TEST_LOCALE) UTF-8' /etc/locale.gen 2>/dev/null; then \
	      echo '$(TEST_LOCALE) UTF-8' >> /etc/locale.gen; \
	    fi; \
	    locale-gen; \
	  else \
	    echo "The $(TEST_LOCALE) locale is missing. Generate it with:"; \
	    echo "  sudo sed -i 's/^# *$(TEST_LOCALE) UTF-8/$(TEST_LOCALE) UTF-8/' /etc/locale.gen && sudo locale-gen"; \
	    exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPIRALUX_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPIRALUX_SANITIZE=ON -DSPIRALUX_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The generator's tests under ThreadSanitizer: the one place with threads.
TSAN_TESTS = parallel_scan_test scan_test kernel_test library_equality_test deep_picture_test deep_pause_test

build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALUX_TSAN=ON -DSPIRALUX_WERROR=$(WERROR)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS) plexgn87 plexgn86

tsan: build-tsan
	set -e; for t in $(TSAN_TESTS); do TSAN_OPTIONS=halt_on_error=1 $(TSAN_BUILD)/bin/$$t; done

run: build
	$(BUILD)/bin/spiralux

test-release: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The developer's loop: the Release tree, every test but the end-to-end
# sessions (label e2e), no sanitizer builds.
test-quick: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE e2e

test-asan: build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test: format-check test-release test-asan tsan

# Installs the programs, libraries, help document, desktop entry and icon under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/bin/spiralux-bench
	$(BUILD)/bin/spiralux-deep-bench
	$(BUILD)/bin/spiralux-deep-film-bench
	$(BUILD)/bin/spiralux-thread-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/spiralux-qt-bench
	$(BUILD)/bin/spiralux-resume-bench
	bench/export_memory_quality.sh $(BUILD)/bin/spiralux-render

# Each libFuzzer target for FUZZ_SECONDS, with AddressSanitizer and
# UndefinedBehaviorSanitizer; new inputs go to $(FUZZ_BUILD)/corpus, findings
# to $(FUZZ_BUILD)/findings. Fails on any finding. A finding worth keeping is
# copied to fuzz/reproducers/<target>/, which make test replays.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSPIRALUX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@status=0; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  if $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -print_final_stats=1 \
	       -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
	       >$(FUZZ_BUILD)/fuzz_$$t.log 2>&1; then \
	    echo "fuzz_$$t: $$(grep -m1 stat::number_of_executed_units $(FUZZ_BUILD)/fuzz_$$t.log | awk '{print $$2}') runs, no finding"; \
	  else \
	    status=1; echo "fuzz_$$t: FINDING, see $(FUZZ_BUILD)/findings/$$t/ and $(FUZZ_BUILD)/fuzz_$$t.log"; \
	  fi; \
	done; exit $$status

# Puts each mutant of tools/mutate/mutants.txt into a scratch copy (build-mutate),
# runs the tests against it and prints the score. Minutes; not part of make test.
# QUICK=1 runs only each mutant's own tests; ONLY=REGEX picks mutants.
mutate: deps
	JOBS=$(JOBS) tools/mutate/mutate.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) build-mutate
