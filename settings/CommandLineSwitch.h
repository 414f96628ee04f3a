#pragma once

// The first switch of the settings program's command line: only its letter counts.
class CommandLineSwitch
{
  public:
    // Points at the first '/' of the text, at its end when there is none, or nowhere for no text.
    explicit CommandLineSwitch(const char* commandLine);

    // True for a first switch whose letter is r or R: the configurator is wanted.
    bool opensConfigurator() const;

  private:
    const char* position;
};
