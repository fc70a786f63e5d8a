// Writes the factory preset bank: one .mvp file per description file.
//
//   morvanta-preset-generator OUTPUT_FOLDER DESCRIPTION.txt...

#include "PresetDescription.h"
#include <fstream>
#include <iostream>
#include <sstream>

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: morvanta-preset-generator OUTPUT_FOLDER DESCRIPTION.txt...\n";
        return 2;
    }

    const std::string folder = argv[1];

    for (int i = 2; i < argc; ++i)
    {
        std::ifstream in (argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        PresetDescription preset;
        std::string error;

        if (! in || ! PresetDescription::parse (text.str(), preset, error))
        {
            std::cerr << argv[i] << ": " << (in ? error : "cannot be read") << "\n";
            return 2;
        }

        const auto path = folder + "/" + preset.name + ".mvp";
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out << preset.toPresetFile();

        if (! out.flush())
        {
            std::cerr << path << ": cannot be written\n";
            return 2;
        }
    }

    return 0;
}
