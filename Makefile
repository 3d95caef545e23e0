# Two commands do all the set-up on a fresh Debian machine:
#   make test   installs what is missing, builds all three trees and runs every test
#   make demo   the same set-up, then runs the main job as a page would
# make bench runs the benchmarks, each printed as a ratio against its peer.
.PHONY: setup build test demo bench clean

setup:
	./scripts/setup.sh

build: setup
	./scripts/build.sh

test: build
	./scripts/test.sh

demo: build
	./scripts/demo.sh

bench: build
	./scripts/bench.sh

clean:
	rm -rf build
