// The floor for the command line: a C++ program that prints one line.
#include <iostream>

int main()
{
    std::cout << "6,675\n";
    return 0;
}
