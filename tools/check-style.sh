#!/usr/bin/env bash
# Checks the tree's style, as the test command does before it builds anything: the C++ sources (every tracked
# *.cpp and *.h) against .clang-format, and the shell scripts (every tracked *.sh, .ci/run and any other file
# that starts with a bash or sh shebang) with ShellCheck, which reads .shellcheckrc. Prints every finding
# and how to fix it, and exits with status 1 if there was any (2 if a checker is missing).
#   tools/check-style.sh
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for tool in clang-format shellcheck; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-style: ${missing[*]} not installed; tools/setup.sh installs what the tests need" >&2
  exit 2
fi

# The tracked files that are there; in a copy of the tree without git, every file but the build folders'.
tracked_files() {
  local file
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files | while IFS= read -r file; do [ -f "$file" ] && echo "$file"; done
  else
    find . \( -name .git -o -path ./build -o -path './build-*' \) -prune -o -type f -print |
      sed 's|^\./||' | sort
  fi
}

sources=()
scripts=()
while IFS= read -r file; do
  case $file in
    *.cpp | *.h) sources+=("$file") ;;
    *.sh | .ci/run) scripts+=("$file") ;;
    *) if head -n1 "$file" | grep -Eq '^#!.*[/ ](ba)?sh( |$)'; then scripts+=("$file"); fi ;;
  esac
done < <(tracked_files)

status=0

if report=$(clang-format --dry-run -Werror "${sources[@]}" 2>&1); then
  echo "check-style: ${#sources[@]} C++ files formatted as .clang-format says"
else
  status=1
  printf '%s\n' "$report"
  echo
  mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-style: ${#unformatted[@]} of ${#sources[@]} C++ files are not formatted as" \
      ".clang-format says ($(clang-format --version)). Format them with:"
    printf '  clang-format -i %s\n' "${unformatted[@]}"
  else
    echo "check-style: clang-format could not check the C++ files (see above)"
  fi
fi

if shellcheck "${scripts[@]}"; then
  echo "check-style: ${#scripts[@]} shell scripts clean under ShellCheck"
else
  status=1
  echo
  echo "check-style: ShellCheck found the faults above in the shell scripts. Correct the code as each" \
    "finding says (its page at https://www.shellcheck.net/wiki/SCxxxx tells how); only where a construct is" \
    "intended, put '# shellcheck disable=SCxxxx  # why' on the line before it. Check again with" \
    "tools/check-style.sh (or shellcheck FILE for one script)."
fi
exit "$status"
