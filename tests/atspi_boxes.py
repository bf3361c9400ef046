#!/usr/bin/python3
"""Prints each text box of the program's window (the page's browser window: its title begins with the
page's) as a screen reader sees it over AT-SPI, one a line: its accessible name, a tab, its text.
usage: atspi_boxes.py WINDOW-TITLE"""
import sys

import pyatspi


def boxes(node, found):
    try:
        if node.getRole() == pyatspi.ROLE_ENTRY or node.getRole() == pyatspi.ROLE_TEXT:
            text = node.queryText()
            found.append((node.name, text.getText(0, text.characterCount)))
        for child in node:
            boxes(child, found)
    except Exception:  # an object gone while it was read
        pass
    return found


desktop = pyatspi.Registry.getDesktop(0)
for application in desktop:
    for window in application or []:
        if window and window.name.startswith(sys.argv[1]):
            for name, value in boxes(window, []):
                print(name + '\t' + value)
            sys.exit(0)
sys.exit('no window "' + sys.argv[1] + '" over AT-SPI')
