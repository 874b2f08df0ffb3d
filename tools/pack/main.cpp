// Gathers a content root's small files into the one pack that the game reads beside the root's folders.
// Usage: content_pack ROOT PACK --deflate EXTENSION... --keep EXTENSION...
#include "engine/core/Errors.h"
#include "engine/resources/Content.h"

#include <iostream>
#include <string>
#include <vector>

// Exits with 2 for a malformed command line, 1 when packing throws, and 0 otherwise.
int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    if (arguments.size() < 2) {
        std::cerr << "usage: content_pack ROOT PACK --deflate EXTENSION... --keep EXTENSION...\n";
        return 2;
    }
    std::vector<std::string> deflated, kept;
    // Points at the list chosen by the latest flag, and is null until one appears, so an extension
    // before any flag is refused. With `--deflate txt json --keep png`, txt and json go to
    // `deflated` and png to `kept`. A repeated flag adds to its list instead of starting it again.
    std::vector<std::string>* extensions = nullptr;
    for (size_t i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == "--deflate") {
            extensions = &deflated;
        } else if (arguments[i] == "--keep") {
            extensions = &kept;
        } else if (extensions) {
            extensions->push_back(arguments[i]);
        } else {
            std::cerr << "content_pack: " << arguments[i] << " follows neither --deflate nor --keep\n";
            return 2;
        }
    }
    try {
        const std::vector<std::string> names = Engine::Content::WritePack(arguments[0], arguments[1], deflated, kept);
        std::cout << "-- Packed " << names.size() << " files into " << arguments[1] << '\n';
    } catch (const std::exception& error) {
        std::cerr << "content_pack: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
