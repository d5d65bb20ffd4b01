# Installs the Debian packages the two commands need; does nothing when all are present. The names hold on
# Debian 12 and on current Debian (versioned names only where no unversioned one exists).

# Building and running the program, the console tool and the simulator (./run, ./run --demo).
CORVANA_RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libyaml-cpp-dev
  libjpeg62-turbo-dev
  fonts-wine fonts-dejavu-core
  xdg-utils
)

# What ./test adds: test and benchmark libraries (Xlib for the start-up benchmark's watcher), the fuzzing
# compiler, network namespaces, the PDF reader of the print tests, the formatter, tshark (reads the dissector),
# ansible-core (the collection's playbook test), and the package tools (building, validating and checking the
# package).
CORVANA_TEST_PACKAGES=(
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  clang libclang-rt-dev
  iproute2 xauth xvfb
  poppler-utils
  clang-format ccache lld ninja-build
  tshark
  ansible-core
  dpkg-dev file desktop-file-utils appstream lintian
)

# ensure_packages NAME...: installs those of the named packages that are missing.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
