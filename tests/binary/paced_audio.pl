# paced_audio.pl FILE: copies standard input into FILE no faster than a sound card plays CD audio
# (44.1 kHz, 16-bit stereo). Behind ALSA's file device it makes the synthesizer render in real
# time, so that the audio keeps the times at which the program sent its messages. FILE appears
# once the input has ended; until then it is FILE.part. FILE.behind records each time the pacer
# found itself more than 20 ms behind its pace (held up, or given nothing to pass on): the place
# in the audio and how far behind, in ms. The audio is whole either way; what the synthesizer was
# sent meanwhile lands where the audio stood.
use strict;
use warnings;
use Fcntl qw(F_SETPIPE_SZ);
use Time::HiRes qw(time sleep);

my $file = shift @ARGV;
# A sound card is never held up by a busy machine: where it is allowed, the pacer runs ahead of
# every ordinary process (it sleeps nearly all the time), below the synthesizer's own audio
# thread.
system("chrt -f -p 10 $$ >/dev/null 2>&1");
open(my $out, '>:raw', "$file.part") or die "$file.part: $!";
open(my $record, '>', "$file.behind") or die "$file.behind: $!";
$record->autoflush(1);
binmode STDIN;
# The synthesizer renders no further ahead than one page of pipe and ALSA's buffer, as it would
# before a card: a first note played just after a hold-up lands near where the audio stands. (The
# pipe shrinks only once it holds no more than that.)
my $small = 0;
my $rate = 44100 * 4;
my ($start, $bytes, $behind) = (time, 0, 0);
while (sysread(STDIN, my $buffer, $rate / 100)) {
    $small ||= fcntl(STDIN, F_SETPIPE_SZ, 4096);
    print $out $buffer;
    $bytes += length $buffer;
    my $ahead = $start + $bytes / $rate - time;
    if ($ahead > 0) {
        sleep($ahead);
        $behind = 0;
    } elsif (-$ahead > 0.02 && -$ahead > $behind + 0.01) {
        # Each hold-up once, and again as it deepens.
        $behind = -$ahead;
        printf $record "%d %d\n", $bytes / $rate * 1000, $behind * 1000;
    }
}
close($out) or die "$file.part: $!";
rename("$file.part", $file) or die "$file: $!";
