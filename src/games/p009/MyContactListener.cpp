/*
 * Appends both indices of each new contact to one flat list, duplicates included.
 */
#include "games/p009/MyContactListener.h"

namespace tavvy {

void MyContactListener::BeginContact(int indexA, int indexB) {
    indices_.push_back(indexA);
    indices_.push_back(indexB);
}

}  // namespace tavvy
