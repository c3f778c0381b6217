#include "app/game.hpp"

int main() {
    Orv::RegisterComponents();
}
