/* Returns the constant 2 and, like graph_first, reads no state. */
int graph_second(void) { return 2; }
