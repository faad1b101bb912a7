# Front door of the project: every command a user or CI needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
DEMO_DIR ?= demo
PREFIX ?= /usr/local
WERROR ?= $(if $(CI),ON,OFF)

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDWISE_WERROR=$(WERROR)

.PHONY: all build programs run test check campaign bench fuzz install package package-check demo clean

all: build

# Everything configured: the program, the data tool and, when GoogleTest is there, the tests.
build:
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the data tool: all that `make run` needs (no GoogleTest).
programs:
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target gridwise gridwise-data

# Builds the demo season once, with week 11's results to import; later runs keep it, so bets
# and entries survive.
demo: programs
	@if [ ! -f $(DEMO_DIR)/SCHED94C.DAT ]; then \
	  mkdir -p $(DEMO_DIR) && $(BUILD)/gridwise-data build data/demo $(DEMO_DIR) && \
	  cp data/demo/week11-results.csv $(DEMO_DIR)/; \
	fi

run: demo
	cd $(DEMO_DIR) && ../$(BUILD)/gridwise

test:
	$(CONFIGURE) -DGRIDWISE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGRIDWISE_SANITIZE=ON -DGRIDWISE_WERROR=$(WERROR) -DGRIDWISE_TESTS=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target gridwise_campaign
	$(CAMPAIGN_RUN) --dirs $(CHECK_CAMPAIGN_DIRS)

# The corrupt-data campaign: the sanitized program walked through every screen on CAMPAIGN_DIRS
# corrupted copies of the demo season (seeds CAMPAIGN_SEED on). Failing directories are kept in
# CAMPAIGN_OUT with their seed; `--only SEED` on the driver replays one.
CAMPAIGN_DIRS ?= 200
CHECK_CAMPAIGN_DIRS ?= 20
CAMPAIGN_SEED ?= 1
CAMPAIGN_OUT ?= $(ASAN_BUILD)/campaign
CAMPAIGN_JOBS ?= $(JOBS)
CAMPAIGN_RUN = $(ASAN_BUILD)/gridwise_campaign --program $(ASAN_BUILD)/gridwise \
  --data-tool $(ASAN_BUILD)/gridwise-data --demo data/demo --out $(CAMPAIGN_OUT) \
  --seed $(CAMPAIGN_SEED) --jobs $(CAMPAIGN_JOBS)
campaign:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGRIDWISE_SANITIZE=ON -DGRIDWISE_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target gridwise gridwise-data gridwise_campaign
	$(CAMPAIGN_RUN) --dirs $(CAMPAIGN_DIRS)

# The real program beside `dialog --menu` on a pseudo-terminal (first frame, bytes per menu step,
# idle wake-ups, resident memory; medians of BENCH_RUNS runs), then the Google Benchmark suite.
BENCH_RUNS ?= 7
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DGRIDWISE_TESTS=OFF -DGRIDWISE_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target gridwise_bench beside_dialog
	$(BENCH_BUILD)/beside_dialog --runs $(BENCH_RUNS)
	$(BENCH_BUILD)/gridwise_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# libFuzzer (needs clang) over every reader of the data files, the import and CSV reader, the
# reader of the public data exports, and the number texts and pictures: each target runs FUZZ_SECONDS on its corpus in FUZZ_CORPUS
# (relative paths allowed), seeded from the demo season.
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
FUZZ_CORPUS ?= $(FUZZ_BUILD)/corpus
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGRIDWISE_FUZZ=ON -DGRIDWISE_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_CORPUS)

# Both programs, their manual pages (PREFIX/share/man/man1) and the demo season's sources
# (PREFIX/share/gridwise/demo).
install: programs
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of what `install` installs, under /usr: $(BUILD)/gridwise_<version>-<revision>_<arch>.deb
package: programs
	cd $(BUILD) && cpack -G DEB

# The package installed by apt into a fresh minimal Debian (debootstrap; needs root and a
# mirror), the demo built by the installed tool, the installed program run in tmux.
package-check: package
	tests/package/check_in_chroot.sh $$(ls -t $(BUILD)/gridwise_*.deb | head -1)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
