#pragma once

namespace velquin {

/// Tells assistive technologies what the design's painted pieces are (a badge or a status pill
/// is a text; a key cap is the key's name). Safe to call more than once.
void installDesignAccessibility();

} // namespace velquin
