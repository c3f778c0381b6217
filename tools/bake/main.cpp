#include "bake/bake.hpp"

int main(int count, char** arguments) {
    if (count != 5) return 2;
    Bake::Run(arguments[2], arguments[4]);
}
