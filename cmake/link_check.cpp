// The program of a link check (cmake/platform_libraries.cmake): it only has to link.
int main() { return 0; }
