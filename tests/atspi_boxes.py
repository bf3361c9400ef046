#!/usr/bin/python3
"""Prints each text box of the program's window (the page's browser window: its title begins with the
page's) as a screen reader sees it over AT-SPI, one a line: its accessible name, its text and its
accessible description, between tabs;
with --focus, the name of the control that has the focus instead (nothing where none has it).
usage: atspi_boxes.py [--focus] WINDOW-TITLE"""
import sys

import pyatspi


def boxes(node, found):
    try:
        if node.getRole() == pyatspi.ROLE_ENTRY or node.getRole() == pyatspi.ROLE_TEXT:
            text = node.queryText()
            found.append((node.name, text.getText(0, text.characterCount), node.description))
        for child in node:
            boxes(child, found)
    except Exception:  # an object gone while it was read
        pass
    return found


def focused(node):
    """The innermost focused object: a page's document can be focused around its control."""
    try:
        for child in node:
            found = focused(child)
            if found is not None:
                return found
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    except Exception:  # an object gone while it was read
        pass
    return None


focus = sys.argv[1] == '--focus'
title = sys.argv[-1]
desktop = pyatspi.Registry.getDesktop(0)
for application in desktop:
    for window in application or []:
        if window and window.name.startswith(title):
            if focus:
                control = focused(window)
                print(control.name if control is not None else '')
                sys.exit(0)
            for name, value, description in boxes(window, []):
                print(name + '\t' + value + '\t' + description)
            sys.exit(0)
sys.exit('no window "' + title + '" over AT-SPI')
