#!/usr/bin/env python3
"""The house rules of the source tree that a machine can check, run by ctest in `make test`.

    check_source_rules.py layers  ROOT   the include rules below
    check_source_rules.py format  ROOT   every C and C++ source as .clang-format says (clang-format --dry-run -Werror)

Include rules (quoted includes are written by path from the source root; tests, fuzz targets and
benchmarks are test code and may include what they test):
  - a portable folder (no segment ending in "_win", outside common/win) includes no Windows
    header and nothing from a Windows folder;
  - a program's code includes only its own program's folders and common/ (the converter also the
    printer plug-in's registry key class, which it builds into itself), never a folder of a higher
    layer than its own (LAYERS, bottom first, as the README's layout tree lists them);
  - no two folders include each other, directly or through others.
Each broken rule is one line naming the file, the include and the rule; the exit status is 1 then.
"""
import os
import re
import subprocess
import sys

# Layers of each program, bottom first: a folder may include folders of its own layer or below.
LAYERS = {
    "activex": [["activex/core"], ["activex/controls"],
                ["activex/office", "activex/capture", "activex/upload_control"],
                ["activex/editor_win"], ["activex/dll_win"]],
    "drv": [["drv/registry_key_win", "drv/printui"], ["drv/printui_win"], ["drv/dll_win"]],
    "converter": [["drv/registry_key_win"], ["converter/image"], ["converter/core"], ["converter/app_win"]],
    "client": [["client/machine_code", "client/login"],
               ["client/shell", "client/machine_code_win", "client/browser_win"],
               ["client/shell_win"], ["client/app_win"]],
}
COMMON = "common/win"
SOURCE_ENDINGS = (".cpp", ".h", ".c")
SKIPPED_FOLDERS = {".git", "build"}
TEST_SEGMENTS = {"tests", "fuzz", "bench", "tests_win", "wine_tests"}
TEST_TOPS = {"tests", "bench", "demo"}

# Headers of the Windows API and its COM and GDI+ parts (the C and C++ libraries' own headers,
# and the portable libraries', are not among them).
WINDOWS_HEADERS = {
    "windows.h", "windowsx.h", "winbase.h", "winuser.h", "wingdi.h", "winreg.h", "winnls.h", "winerror.h",
    "winsock2.h", "ws2tcpip.h", "winspool.h", "winddiui.h", "prsht.h", "commctrl.h", "commdlg.h", "dlgs.h",
    "shellapi.h", "shlobj.h", "shlwapi.h", "shlguid.h", "objbase.h", "objidl.h", "ole2.h", "oleauto.h",
    "olectl.h", "oleidl.h", "ocidl.h", "oaidl.h", "unknwn.h", "objsafe.h", "servprov.h", "docobj.h",
    "mshtml.h", "exdisp.h", "urlmon.h", "dispex.h", "activscp.h", "mlang.h", "nb30.h", "iphlpapi.h",
    "wininet.h", "winhttp.h", "msxml2.h", "msxml6.h", "comdef.h", "tchar.h", "propidl.h", "gdiplus.h",
}
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")


def sources(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def is_test_code(path):
    segments = path.split("/")
    return segments[0] in TEST_TOPS or any(s in TEST_SEGMENTS for s in segments[:-1])


def is_windows_folder(folder):
    return folder == COMMON or folder.startswith(COMMON + "/") or any(s.endswith("_win") for s in folder.split("/"))


def is_windows_header(name):
    name = name.lower()
    return name in WINDOWS_HEADERS or name.startswith(("wrl/", "wrl.h", "gdiplus"))


def place_of(folder):
    """(program, layer) of a folder, or None for folders outside the programs."""
    if folder == COMMON or folder.startswith(COMMON + "/"):
        return ("common", -1)
    for program, layers in LAYERS.items():
        for layer, tops in enumerate(layers):
            if any(folder == top or folder.startswith(top + "/") for top in tops):
                return (program, layer)  # drv/registry_key_win is the plug-in's: drv comes first
    return None


def allowed_layer(program, target):
    """The layer of `target` for code of `program`, or None when the program may not include it."""
    if target.startswith(COMMON):
        return -1
    for layer, tops in enumerate(LAYERS[program]):
        if any(target == top or target.startswith(top + "/") for top in tops):
            return layer
    return None


def find_cycle(graph):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check_layers(root):
    problems = []
    graph = {}
    for path in sources(root):
        if is_test_code(path):
            continue
        folder = os.path.dirname(path)
        portable = not is_windows_folder(folder)
        place = place_of(folder)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                where = f"{path}:{number}"
                system = SYSTEM_INCLUDE.match(line)
                if system and portable and is_windows_header(system.group(1)):
                    problems.append(f"{where}: portable code includes the Windows header <{system.group(1)}>")
                quoted = QUOTED_INCLUDE.match(line)
                if not quoted or "/" not in quoted.group(1):
                    continue
                target = os.path.dirname(quoted.group(1))
                if portable and is_windows_folder(target):
                    problems.append(f"{where}: portable code includes {quoted.group(1)} from a Windows folder")
                if place and place[0] != "common":
                    layer = allowed_layer(place[0], target)
                    if layer is None and place_of(target) is not None:
                        problems.append(f"{where}: {place[0]} code includes {quoted.group(1)} of another program")
                    elif layer is not None and layer > place[1]:
                        problems.append(f"{where}: includes {quoted.group(1)}, a layer above its own")
                elif place and place[0] == "common" and not target.startswith(COMMON):
                    problems.append(f"{where}: common code includes {quoted.group(1)}")
                if target != folder and os.path.isdir(os.path.join(root, target)):
                    graph.setdefault(folder, set()).add(target)
    cycle = find_cycle(graph)
    if cycle:
        problems.append("folders include each other in a circle: " + " -> ".join(cycle))
    return problems


def check_format(root):
    files = [p for p in sources(root)]
    problems = []
    for start in range(0, len(files), 200):  # a command line of bounded length
        batch = files[start:start + 200]
        run = subprocess.run(["clang-format", "--dry-run", "-Werror", "--style=file", *batch], cwd=root,
                             capture_output=True, text=True)
        if run.returncode != 0:
            reported = sorted({line.split(":")[0] for line in run.stderr.splitlines() if ": error:" in line})
            problems += [f"{name}: not formatted as .clang-format says (clang-format -i {name})" for name in reported]
            if not reported:
                problems.append(run.stderr.strip() or "clang-format failed")
    return problems


def main(argv):
    if len(argv) != 3 or argv[1] not in ("layers", "format"):
        print("\n".join(__doc__.strip().splitlines()[2:4]), file=sys.stderr)
        return 2
    root = os.path.abspath(argv[2])
    problems = check_layers(root) if argv[1] == "layers" else check_format(root)
    for problem in problems:
        print(problem)
    print(f"{argv[1]}: {len(problems)} rule(s) broken" if problems else f"{argv[1]}: every rule kept")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
