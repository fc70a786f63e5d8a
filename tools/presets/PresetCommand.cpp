#include "PresetCommand.h"
#include "OutputTarget.h"
#include "PresetDescription.h"
#include "PresetFileReader.h"
#include "RenderError.h"
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
const char* const usage = "usage: morvanta-preset describe FILE.mvp\n"
                          "       morvanta-preset build DESCRIPTION.txt -o FILE.mvp [--force]\n"
                          "       morvanta-preset build DESCRIPTION.txt... -o FOLDER [--force]\n"
                          "\n"
                          "describe prints a preset as text: its name, then one NAME = VALUE line for each\n"
                          "parameter away from its default, in the units or value texts that\n"
                          "morvanta-render --list-parameters shows. build writes a preset file from such a\n"
                          "text (\"-\" reads it from stdin); into a FOLDER, each preset is named after its\n"
                          "name: line. An existing file is replaced only with --force.\n";

/** A description larger than this is not one. */
constexpr std::streamsize maxDescriptionBytes = 1 << 20;

juce::File fileFromArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

std::string readDescription (const std::string& path)
{
    std::ostringstream text;
    std::istream* in = &std::cin;
    std::ifstream file;

    if (path != "-")
    {
        const auto source = fileFromArgument (path);

        if (! source.existsAsFile())
            throw RenderError (path + ": does not exist");

        if (source.getSize() > maxDescriptionBytes)
            throw RenderError (path + ": is too large for a preset description");

        file.open (source.getFullPathName().toStdString(), std::ios::binary);
        in = &file;
    }

    text << in->rdbuf();

    if (! *in)
        throw RenderError (path + ": cannot be read");

    return text.str();
}

int describe (const std::vector<std::string>& arguments, std::ostream& out)
{
    if (arguments.size() != 2)
        throw RenderError ("describe takes one preset file (see --help)");

    PresetDescription preset;
    std::string error;

    if (! PresetFileReader::read (fileFromArgument (arguments[1]), preset, error))
        throw RenderError (arguments[1] + ": " + error);

    out << preset.toText() << std::flush;
    return 0;
}

int build (const std::vector<std::string>& arguments)
{
    std::vector<std::string> inputs;
    std::string outputPath;
    bool force = false;

    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];

        if (arg == "-o" || arg == "--output")
        {
            if (++i == arguments.size())
                throw RenderError (arg + " needs a file or folder");

            outputPath = arguments[i];
        }
        else if (arg == "--force")
            force = true;
        else if (arg.size() > 1 && arg[0] == '-')
            throw RenderError ("unknown option " + arg);
        else
            inputs.push_back (arg);
    }

    if (inputs.empty() || outputPath.empty())
        throw RenderError ("build needs a description and -o FILE (see --help)");

    const auto output = fileFromArgument (outputPath);
    const bool intoFolder = output.isDirectory();

    if (inputs.size() > 1 && ! intoFolder)
        throw RenderError ("-o " + outputPath + ": several descriptions need an existing folder");

    // Every description is read and every target checked before anything is written.
    std::vector<PresetDescription> presets;
    juce::Array<juce::File> inputFiles;

    for (const auto& path : inputs)
    {
        PresetDescription preset;
        std::string error;

        if (! PresetDescription::parse (readDescription (path), preset, error))
            throw RenderError (path + ": " + error);

        presets.push_back (preset);

        if (path != "-")
            inputFiles.add (fileFromArgument (path));
    }

    std::vector<std::unique_ptr<OutputTarget>> targets;

    for (const auto& preset : presets)
    {
        const auto target = intoFolder ? output.getChildFile (juce::String::fromUTF8 (preset.name.c_str()) + ".mvp") : output;

        for (const auto& earlier : targets)
            if (earlier->getTarget() == target)
                throw RenderError ("two descriptions are both named '" + preset.name + "'");

        targets.push_back (std::make_unique<OutputTarget> (target, force, inputFiles, "preset"));
    }

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto text = presets[i].toPresetFile();
        auto stream = targets[i]->openStream();

        if (! stream->write (text.data(), text.size()))
            throw RenderError ("preset '" + targets[i]->getTarget().getFullPathName().toStdString() + "' cannot be written");
    }

    for (auto& target : targets)
        target->commit();

    return 0;
}
} // namespace

int runPresetCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    try
    {
        if (arguments.empty())
            throw RenderError ("no command (see --help)");

        if (arguments[0] == "--help" || arguments[0] == "-h")
        {
            out << usage;
            return 0;
        }

        if (arguments[0] == "describe")
            return describe (arguments, out);

        if (arguments[0] == "build")
            return build (arguments);

        throw RenderError ("unknown command '" + arguments[0] + "' (see --help)");
    }
    catch (const RenderError& e)
    {
        err << "morvanta-preset: " << e.what() << std::endl;
        return 2;
    }
    catch (const std::bad_alloc&)
    {
        err << "morvanta-preset: not enough memory" << std::endl;
        return 2;
    }
}
