// A file clang-format would change: its check names it.
int  planted( int a ){return a;}
