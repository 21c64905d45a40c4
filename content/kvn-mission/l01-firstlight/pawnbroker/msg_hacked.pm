from: wren

The pawnbroker is yours. Not
bad for a first night.

Notice the ship radio in his
ledger: Halcyra tags
everything that talks.
Remember that.

Sit tight. The level ends on
its own; the next job is
already waiting.
