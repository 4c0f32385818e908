// The grid model (cells, current cell, scrolling, editing), portable.
