#!/usr/bin/env python3
"""Reads a saved mail message with Python's email package and prints what
the tests check, as JSON.

usage: mail_summary.py MESSAGE.eml

{"headers": {lower-case name: [decoded values]},
 "content_type": the message's type,
 "parts": [{"content_type", "charset", "transfer_encoding", "filename",
            "content_id", "disposition", "text" (text parts) or
            "bytes_hex" (others)}],       every leaf part in order
 "defects": [texts of every defect the parser found],
 "longest_line": the longest line of the raw message in bytes}
"""
import json
import sys
from email import policy
from email.parser import BytesParser


def main():
    raw = open(sys.argv[1], "rb").read()
    message = BytesParser(policy=policy.default).parsebytes(raw)
    headers = {}
    for name, value in message.items():
        headers.setdefault(name.lower(), []).append(str(value))
    defects = [repr(d) for d in message.defects]
    parts = []
    for part in message.walk():
        defects += [repr(d) for d in part.defects]
        if part.is_multipart():
            continue
        record = {
            "content_type": part.get_content_type(),
            "charset": part.get_content_charset(),
            "transfer_encoding": part.get("Content-Transfer-Encoding"),
            "filename": part.get_filename(),
            "content_id": part.get("Content-ID"),
            "disposition": part.get_content_disposition(),
        }
        if part.get_content_maintype() == "text":
            record["text"] = part.get_content()
        else:
            record["bytes_hex"] = part.get_payload(decode=True).hex()
        parts.append(record)
    summary = {
        "headers": headers,
        "content_type": message.get_content_type(),
        "parts": parts,
        "defects": defects,
        "longest_line": max(len(line) for line in raw.split(b"\r\n")),
    }
    json.dump(summary, sys.stdout)


if __name__ == "__main__":
    main()
