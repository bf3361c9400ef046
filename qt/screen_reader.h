// What the window does for a screen reader, done while one listens and only
// then: the boxes' own accessible interface (box_accessible.h), and the box
// events kept from screen readers (form_box.h).
#pragma once

// Follows screen readers as they start and stop listening; due once the
// application exists, before the window's controls are made.
void FollowScreenReaders();
