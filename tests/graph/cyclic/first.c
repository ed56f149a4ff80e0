/* Returns the constant 1, distinct from the 2 of graph_second. */
int graph_first(void) { return 1; }
