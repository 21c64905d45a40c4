from: wren

The dossier is gone. They
were watching us, and they
knew about you.

Every connection you make
leaves a trace log on the
host. Until now nobody read
them. That is about to
change. Next time I will show
you how to clean up.
