#!/usr/bin/env python3
"""What Windows reads from tavimo.exe before and beside running it, read back with icoutils' wrestool:
the icon groups in the order Windows takes them (the first, every size Windows shows in 32-bit
colour with the largest as PNG; MAINICON, one 32x32 image in 16 colours), the version resource,
and the manifest.

    tests/installed_windows/program_resources.py TAVIMO.EXE VERSION

Fails (exit code 1), naming every piece that is missing or wrong."""
import pathlib
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
WINDOWS_SIZES = [16, 24, 32, 48, 64, 256]
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

exe, version = sys.argv[1], sys.argv[2]
repo = pathlib.Path(__file__).resolve().parents[2]
copyright_line = next(l for l in (repo / "LICENSE").read_text().splitlines() if l.startswith("Copyright "))
problems = []


def wrestool(*args):
    return subprocess.run(["wrestool", *args, exe], check=True, capture_output=True).stdout


def resource(kind, name=None):
    args = ["-x", "--raw", f"--type={kind}"]
    if name is not None:
        args.append(f"--name={name}")
    return wrestool(*args)


# The resource directory in file order: named entries first (sorted), then numbered ones. Windows
# (Explorer's icon index 0, the shortcut's and the uninstall entry's ",0") takes the first group.
listing = wrestool("-l").decode()
groups = re.findall(r"--type=14 --name=(\S+)", listing)
groups = [g.strip("'") for g in groups]
if groups[:2] != ["IDI_ICON1", "MAINICON"]:
    problems.append(f"icon groups in the order {groups}, expected IDI_ICON1 then MAINICON")


def group_entries(name):
    data = resource(RT_GROUP_ICON, name)
    reserved, kind, count = struct.unpack_from("<HHH", data)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        entries.append({"size": (w or 256, h or 256), "colours": colours, "bits": bits, "id": icon_id})
    return entries


if "IDI_ICON1" in groups:
    entries = group_entries("IDI_ICON1")
    sizes = [e["size"][0] for e in entries]
    if sorted(sizes) != WINDOWS_SIZES or any(e["size"][0] != e["size"][1] for e in entries):
        problems.append(f"the first icon group has sizes {sizes}, expected {WINDOWS_SIZES}")
    for e in entries:
        image = resource(RT_ICON, e["id"])
        is_png = image.startswith(b"\x89PNG\r\n\x1a\n")
        if e["bits"] != 32:
            problems.append(f"the {e['size'][0]} px icon has {e['bits']} bits per pixel, not 32")
        if e["size"][0] == 256 and not is_png:
            problems.append("the 256 px icon is not stored as PNG")
        if e["size"][0] < 256:
            header_bits = struct.unpack_from("<H", image, 14)[0] if not is_png else 0
            if is_png or header_bits != 32:
                problems.append(f"the {e['size'][0]} px icon is not a 32-bit bitmap")
if "MAINICON" in groups:
    entries = group_entries("MAINICON")
    if [(e["size"], e["colours"], e["bits"]) for e in entries] != [((32, 32), 16, 4)]:
        problems.append(f"MAINICON is {entries}, expected one 32x32 image in 16 colours")
    else:
        image = resource(RT_ICON, entries[0]["id"])
        if struct.unpack_from("<H", image, 14)[0] != 4:
            problems.append("MAINICON's image is not 4 bits per pixel")


# The version resource: the fixed part and the strings Explorer's Details tab and Task Manager show.
try:
    info = resource(RT_VERSION)
except subprocess.CalledProcessError:
    info = b""
if not info:
    problems.append("no version resource")
else:
    fixed = info.find(struct.pack("<I", 0xFEEF04BD))
    major, minor = (int(p) for p in version.split(".")[:2])
    if fixed < 0:
        problems.append("the version resource has no fixed file information")
    else:
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", info, fixed + 8)
        for what, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
            if (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF) != (major, minor, 0, 0):
                problems.append(f"the {what} version is {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}, not {version}.0.0")
    text = info.decode("utf-16-le", errors="replace")
    for key, expected in (("ProductName", "Tavimo"), ("FileDescription", None), ("ProductVersion", version),
                          ("FileVersion", version), ("LegalCopyright", copyright_line)):
        found = re.search(key + r"\x00+([^\x00]+)\x00", text)
        if not found:
            problems.append(f"the version resource has no {key}")
        elif expected is not None and found.group(1) != expected:
            problems.append(f"{key} is '{found.group(1)}', not '{expected}'")

# The manifest.
try:
    manifest = resource(RT_MANIFEST, 1)
except subprocess.CalledProcessError:
    manifest = b""
if not manifest:
    problems.append("no manifest (resource 24, 1)")
else:
    root = ET.fromstring(manifest)
    def all_named(local):
        return [e for e in root.iter() if e.tag.rsplit("}", 1)[-1] == local]
    if WINDOWS_10_AND_11 not in [e.get("Id", "").lower() for e in all_named("supportedOS")]:
        problems.append("the manifest does not name Windows 10 and 11 as supported")
    if [e.text for e in all_named("dpiAwareness")] != ["PerMonitorV2"]:
        problems.append("the manifest does not ask for per-monitor DPI awareness v2")
    if [e.text for e in all_named("longPathAware")] != ["true"]:
        problems.append("the manifest does not allow long paths")
    # Windows will not start a program whose manifest names another processor than its own.
    pe = open(exe, "rb").read(4096)
    machine = struct.unpack_from("<H", pe, struct.unpack_from("<I", pe, 0x3C)[0] + 4)[0]
    processor = {0x8664: "amd64", 0x14C: "x86", 0xAA64: "arm64"}.get(machine, hex(machine))
    own = [e for e in all_named("assemblyIdentity") if e.get("name") == "Tavimo"]
    if not own or own[0].get("processorArchitecture") != processor:
        problems.append(f"the manifest's own identity does not name the program's processor, {processor}")
    controls = [e for e in all_named("assemblyIdentity") if e.get("name") == "Microsoft.Windows.Common-Controls"]
    if not controls or controls[0].get("version") != "6.0.0.0":
        problems.append("the manifest does not ask for the common controls 6")

for p in problems:
    print(f"program resources: FAIL: {p}", file=sys.stderr)
if problems:
    sys.exit(1)
print(f"program resources: {exe}: icon groups {groups[:2]}, version {version}, manifest: all there")
