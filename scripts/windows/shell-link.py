#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) holds, one name=value a line:

    target=C:\\...\\kravix-dice.exe
    working_dir=C:\\...\\Kravix Dice
    arguments=...
    icon=...,0

for the installer check (check-installer.sh). Reads the Shell Link Binary File Format as
Microsoft documents it ([MS-SHLLINK]): the header, the item ID list (skipped), the link info
(the target's local path) and the string data (working folder, arguments, icon). A name whose
part of the file is missing is left out.

    shell-link.py FILE.lnk
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")

# LinkFlags
HAS_LINK_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
HAS_NAME = 0x04
HAS_RELATIVE_PATH = 0x08
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80

# LinkInfoFlags
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


class BadLink(Exception):
    pass


def c_string(data, offset, unicode):
    """The NUL-terminated string at offset: UTF-16LE or the system code page."""
    if unicode:
        end = offset
        while end + 1 < len(data) and data[end : end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("cp1252")


def parse(data):
    if len(data) < HEADER_SIZE:
        raise BadLink("shorter than the header")
    header_size, clsid, flags = struct.unpack_from("<I16sI", data, 0)
    if header_size != HEADER_SIZE or clsid != LINK_CLSID:
        raise BadLink("not a shell link")
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    at = HEADER_SIZE
    fields = {}

    if flags & HAS_LINK_TARGET_ID_LIST:
        (id_list_size,) = struct.unpack_from("<H", data, at)
        at += 2 + id_list_size

    if flags & HAS_LINK_INFO:
        info = data[at:]
        size, info_header_size, info_flags, _volume, base_offset, _network, suffix_offset = (
            struct.unpack_from("<7I", info, 0))
        if info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            if info_header_size >= 0x24:
                base_unicode, suffix_unicode = struct.unpack_from("<2I", info, 0x1C)
                target = c_string(info, base_unicode, True) + c_string(info, suffix_unicode, True)
            else:
                target = c_string(info, base_offset, False) + c_string(info, suffix_offset, False)
            fields["target"] = target
        at += size

    unicode = bool(flags & IS_UNICODE)
    for flag, name in (
        (HAS_NAME, "description"),
        (HAS_RELATIVE_PATH, "relative_path"),
        (HAS_WORKING_DIR, "working_dir"),
        (HAS_ARGUMENTS, "arguments"),
        (HAS_ICON_LOCATION, "icon_file"),
    ):
        if not flags & flag:
            continue
        (count,) = struct.unpack_from("<H", data, at)
        at += 2
        width = 2 if unicode else 1
        raw = data[at : at + count * width]
        if len(raw) != count * width:
            raise BadLink("string data cut off")
        # Wine counts a terminating NUL in, which Windows leaves out.
        fields[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
        at += count * width
    if "icon_file" in fields:
        fields["icon"] = "%s,%d" % (fields.pop("icon_file"), icon_index)
    return fields


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    try:
        with open(sys.argv[1], "rb") as link:
            fields = parse(link.read())
    except (OSError, BadLink, struct.error, ValueError) as error:
        sys.exit("shell-link.py: %s: %s" % (sys.argv[1], error))
    for name, value in fields.items():
        print("%s=%s" % (name, value))


if __name__ == "__main__":
    main()
