/*
 * Converts SaverChoices into the program's arguments and to and from the texts that are stored.
 * choices_from starts from the defaults and replaces a field only when its text is accepted, so a
 * speed of "12" leaves '9', and any background but "random" counts as plain.
 */
#include "saver_choices.hpp"

#include <algorithm>

namespace saver {

std::vector<std::string> program_args(const SaverChoices& c) {
    std::vector<std::string> args{std::string(1, c.speed)};
    if (c.random_background) args.emplace_back("B");
    return args;
}

SaverChoices choices_from(std::string_view speed, std::string_view background, std::string_view adapter) {
    SaverChoices c;
    if (speed.size() == 1 && speed[0] >= '0' && speed[0] <= '9') c.speed = speed[0];
    if (background == "random") c.random_background = true;
    if (std::find(std::begin(offered_adapters), std::end(offered_adapters), adapter) != std::end(offered_adapters))
        c.adapter = std::string(adapter);
    return c;
}

std::string speed_text(const SaverChoices& c) { return std::string(1, c.speed); }

std::string background_text(const SaverChoices& c) { return c.random_background ? "random" : "plain"; }

}  // namespace saver
